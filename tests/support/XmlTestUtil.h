#pragma once
// What tests ask of a tree the game writes: that it reads back as it is.

#include "sdk/TXmlNode.h"

// Whether `node` written whole parses back into a tree equal to it: names
// the writer must leave out, or text the reader folds, make it false.
inline bool RoundTrips(const TXmlNode& node) {
  TXmlNode back;
  return back.ParseString(node.AsString(), "written " + node.GetName()) && back.SameTreeAs(node);
}
