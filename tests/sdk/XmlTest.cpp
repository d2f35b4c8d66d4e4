/*
 * Tests TXmlNode from end to end: parsing strings and files, walking a tree by name, by index and
 * with child and attribute cursors, removing and cloning nodes, writing a tree back, the child
 * spans the parser returns, saving to disk and checking names. Failures are counted with
 * ReportCount: a test takes the count before an action and expects exactly one more report, so
 * each failing call must report once. ExpectSameTree and RoundTrips (from XmlTestUtil.h) check
 * that a tree, once written and read back, equals the original, content and attribute order
 * included.
 */
#include <gtest/gtest.h>

#include <map>

#include "CoreTestUtil.h"
#include "sdk/TReport.h"
#include "sdk/TXmlNode.h"
#include "support/XmlTestUtil.h"

namespace {

// Structural equality, content and attribute order included.
void ExpectSameTree(const TXmlNode& a, const TXmlNode& b) {
  EXPECT_EQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.GetContent(), b.GetContent()) << "in <" << a.GetName() << ">";
  // ASSERT in a void helper returns from this call only. Checking the count first means the loop
  // below, which is driven by a's attributes, never asks b for more attributes than it has.
  ASSERT_EQ(a.GetAttributeCount(), b.GetAttributeCount());
  // Attribute iteration moves a cursor held in the node and is not const. Comparing two trees
  // therefore moves the cursors of both, and the casts allow that.
  TXmlNode& ma = const_cast<TXmlNode&>(a);
  TXmlNode& mb = const_cast<TXmlNode&>(b);
  // Both cursors are reset so each walk starts at the first attribute, whatever iteration the
  // caller did before.
  ma.ResetAttributes();
  mb.ResetAttributes();
  str na, va, nb, vb;
  while (ma.GetNextAttribute(&na, &va)) {
    ASSERT_TRUE(mb.GetNextAttribute(&nb, &vb));
    EXPECT_EQ(na, nb);
    EXPECT_EQ(va, vb);
  }
  // Children are matched by index, so their order matters as much as their content.
  ASSERT_EQ(a.GetChildCount(), b.GetChildCount());
  for (size_t i = 0; i < a.GetChildCount(); ++i) ExpectSameTree(*a.GetChildAt(i), *b.GetChildAt(i));
}
}  // namespace

// Each bad text is parsed into a node that already has a name, an attribute and a child. This
// shows that a failed parse empties the node instead of keeping old or half-read parts. The inputs
// cover empty and blank text, an unclosed tag, a mismatched close, bare text, an unquoted value,
// two roots and text after the root.
TEST(XmlParse, FailureIsReportedAndLeavesTheNodeEmpty) {
  const char* bad[] = {"", "   ", "<a>", "<a></b>", "just text", "<a x=1/>", "<a/><b/>", "<a>t</a>trailing"};
  for (const char* text : bad) {
    TXmlNode node("old");
    node.SetAttribute("k", "v");
    node.CreateChild("c");
    const size_t before = ReportCount();
    // The report goes to stderr and must begin with "tolvane: " followed by the source name passed
    // as the second argument. rfind with position 0 tests only for that prefix.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(node.ParseString(text, "cfg/broken.xml")) << '"' << text << '"';
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReportCount(), before + 1) << '"' << text << '"';
    EXPECT_EQ(err.rfind("tolvane: cfg/broken.xml: ", 0), 0u) << err;
    EXPECT_EQ(node.GetName(), "");
    EXPECT_EQ(node.GetChildCount(), 0u);
    EXPECT_EQ(node.GetAttributeCount(), 0u);
  }
}

TEST(XmlParse, NestingIsBounded) {
  // Builds depth nested <a> tags, for example depth 2 gives "<a><a></a></a>". Depth 200 must
  // parse, while depth 100000 must be refused with one report.
  auto nested = [](int depth) {
    str text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  TXmlNode node;
  EXPECT_TRUE(node.ParseString(nested(200)));
  const size_t before = ReportCount();
  EXPECT_FALSE(node.ParseString(nested(100000), "save"));  // would overflow the stack
  EXPECT_EQ(ReportCount(), before + 1);
  // A refused document leaves the node empty, as any other failure does.
  EXPECT_EQ(node.GetChildCount(), 0u);
}

TEST(XmlParse, MissingFileIsReportedByName) {
  TXmlNode node;
  const size_t before = ReportCount();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(node.ParseFile("/nonexistent/dir/items.xml"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReportCount(), before + 1);
  // The report must name the path that could not be opened.
  EXPECT_NE(err.find("/nonexistent/dir/items.xml"), std::string::npos) << err;
}

TEST(XmlParse, ChildrenAndAttributesInDocumentOrder) {
  TXmlNode root;
  // The declaration and the comment before the root are skipped. Attributes keep source order z,
  // a, m rather than sorted order, and children keep their order, repeated names included.
  ASSERT_TRUE(root.ParseString(
      "<?xml version='1.0'?><!-- c --><world z='1' a='2' m='3'>\n"
      "  <scene name='b'/>\n  <item>lamp</item>\n  <scene name='a'><![CDATA[<raw>]]></scene>\n</world>"));
  EXPECT_EQ(root.GetName(), "world");
  EXPECT_EQ(root.GetContent(), "");  // layout between children is not content
  str name, value, order;
  root.ResetAttributes();
  while (root.GetNextAttribute(&name, &value)) order += name + value;
  EXPECT_EQ(order, "z1a2m3");

  TXmlNode* child = nullptr;
  order.clear();
  root.ResetChildren();
  while (root.GetNextChild(&name, &child)) order += name + "(" + child->GetAttribute("name") + ")";
  EXPECT_EQ(order, "scene(b)item()scene(a)");
  // GetChild returns the first child with that name, so "b" and not "a".
  EXPECT_EQ(root.GetChild("scene")->GetAttribute("name"), "b");
  EXPECT_EQ(root.GetChildContent("item"), "lamp");
  // CDATA content comes back unescaped.
  EXPECT_EQ(root.GetChildAt(2)->GetContent(), "<raw>");
  EXPECT_EQ(root.GetChild("none"), nullptr);
  EXPECT_EQ(root.GetChildContent("none"), "");

  // found starts true so the check below proves GetAttribute cleared it.
  bool found = true;
  EXPECT_EQ(root.GetAttribute("missing", &found), "");
  EXPECT_FALSE(found);
  EXPECT_FALSE(root.HasAttribute("missing"));
  EXPECT_TRUE(root.HasAttribute("a"));
}

TEST(XmlTree, RemovingBehindTheCursorSkipsNothing) {
  TXmlNode root("r");
  TXmlNode* a = root.CreateChild("a");
  root.CreateChild("b");
  root.CreateChild("c");
  str name, seen;
  TXmlNode* child;
  root.ResetChildren();
  // After two steps the cursor has given a and b. Removing a, which sits behind the cursor, must
  // not shift the cursor past c.
  ASSERT_TRUE(root.GetNextChild(&name, &child));
  ASSERT_TRUE(root.GetNextChild(&name, &child));
  EXPECT_TRUE(root.RemoveChild(a));
  while (root.GetNextChild(&name, &child)) seen += name;
  EXPECT_EQ(seen, "c");
  // RemoveChild refuses a node that is not a child of root, and the test deletes that node itself.
  EXPECT_FALSE(root.RemoveChild(a = new TXmlNode("x")));  // not a child
  delete a;

  // The clone is deep: a change to the original's child does not reach the copy. The copy has the
  // two children left after the removal, each with the copy as parent.
  std::unique_ptr<TXmlNode> copy = root.Clone();
  root.GetChildAt(0)->SetAttribute("k", "changed");
  EXPECT_EQ(copy->GetChildAt(0)->GetAttribute("k"), "");
  EXPECT_EQ(copy->GetChildCount(), 2u);
  EXPECT_EQ(copy->GetChildAt(1)->GetParent(), copy.get());
}

TEST(XmlWrite, ValuesRoundTripExactly) {
  // Each text goes into an attribute value, into a leaf's content and into the content of a node
  // that also has children. The texts cover outer and only blanks, markup characters, all three
  // line-end forms, "]]>", markup-like text, control bytes and bytes above ASCII.
  const char* texts[] = {
      "plain",
      "  leading and trailing  ",
      "   ",
      "a & b < c > d \"q\" 'a'",
      "line1\nline2\r\nline3\rend",
      "tab\there ]]> end",
      "<save_data><save slot=\"1\">x &amp; y</save></save_data>",
      "ctrl\x01\x1f end",
      "caf\xc3\xa9",
  };
  for (const char* text : texts) {
    TXmlNode root("save_data");
    root.SetAttribute("note", text);
    TXmlNode* leaf = root.CreateChild("save");
    leaf->SetContent(text);
    leaf->SetAttribute("slot", "1");
    root.CreateChild("empty");
    TXmlNode* mixed = root.CreateChild("mixed");
    mixed->SetContent(text);
    mixed->CreateChild("inner")->CreateChild("deep")->SetContent("d");

    TXmlNode back;
    // Written with the declaration here, and without it inside RoundTrips.
    ASSERT_TRUE(back.ParseString(root.AsString(true))) << root.AsString();
    ExpectSameTree(root, back);
    EXPECT_TRUE(RoundTrips(root)) << text;
  }
  // Blanks read from a CDATA section beside a child are text, not layout.
  TXmlNode read;
  // A CDATA section holding only blanks next to a child counts as content. The writer must keep it
  // so, or the second read would drop it as layout.
  ASSERT_TRUE(read.ParseString("<a><![CDATA[ \t ]]><b/></a>"));
  EXPECT_EQ(read.GetContent(), " \t ");
  TXmlNode back;
  ASSERT_TRUE(back.ParseString(read.AsString()));
  ExpectSameTree(read, back);
}

// A document written from texts its children kept (ChildString) is the
// document written whole, with or without text of the root's own, and
// whichever children give theirs.
TEST(XmlWrite, ADocumentWrittenFromItsChildrensTextsIsTheSame) {
  for (const char* content : {"", "root text"}) {
    TXmlNode root("save_data");
    root.SetAttribute("last", "3 \"q\"");
    root.SetContent(content);
    TXmlNode* leaf = root.CreateChild("save");
    leaf->SetAttribute("ind", "1");
    leaf->SetContent("a < b\n");
    TXmlNode* nested = root.CreateChild("save");
    nested->CreateChild("inner")->CreateChild("deep")->SetContent("d");
    root.CreateChild("empty");
    root.CreateChild("has space");
    const size_t reports = ReportCount();
    const str whole = root.AsString();
    std::map<const TXmlNode*, str> kept;
    // Only the children at even indices, the first save and empty, keep their text. The callback
    // returns nullptr for the others, so AsStringFrom writes those fresh, and the output must
    // still match the whole document.
    for (size_t i = 0; i < root.GetChildCount(); i += 2)
      kept[root.GetChildAt(i)] = root.ChildString(root.GetChildAt(i));
    const str from = root.AsStringFrom([&kept](const TXmlNode* child) -> const str* {
      auto it = kept.find(child);
      return it == kept.end() ? nullptr : &it->second;
    });
    EXPECT_EQ(from, whole) << content;
    // Child 3 is "has space", a name that cannot be written. It yields empty text and at least one
    // report.
    EXPECT_EQ(root.ChildString(root.GetChildAt(3)), "") << "an unwritable name";
    EXPECT_GT(ReportCount(), reports);
    EXPECT_EQ(root.ChildString(&root), "") << "not a child";
  }
}

namespace {
// The text each span gives: "" for a child without one. (As std::string,
// which a failing expectation prints as text.)
std::vector<std::string> SpanTexts(const str& text, const std::vector<TXmlNode::Span>& spans) {
  std::vector<std::string> texts;
  // from and length are offsets into the parsed text.
  for (const TXmlNode::Span& span : spans) texts.push_back(text.substr(span.from, span.length));
  return texts;
}
}  // namespace

// A document our writer made gives each child's text as ChildString wrote
// it, indentation included, whatever the child holds.
TEST(XmlSpans, AWrittenDocumentGivesEachChildAsWritten) {
  TXmlNode root("save_data");
  root.SetAttribute("last", "3 \"q\"");
  TXmlNode* leaf = root.CreateChild("save");
  leaf->SetAttribute("ind", "1");
  // Content ending in a newline and blanks, a nested child, an empty child, and blank content
  // beside a child each test a different writer path.
  leaf->SetContent("a < b\n  ");
  root.CreateChild("save")->CreateChild("inner")->CreateChild("deep")->SetContent("d");
  root.CreateChild("empty");
  TXmlNode* mixed = root.CreateChild("mixed");
  mixed->SetContent(" ");
  mixed->CreateChild("c");
  for (bool declaration : {false, true}) {
    const str text = root.AsString(declaration);
    TXmlNode read;
    std::vector<TXmlNode::Span> spans;
    ASSERT_TRUE(read.ParseString(text, "written", &spans));
    std::vector<std::string> written;
    // Span i must be exactly the text ChildString gives for child i, with or without the
    // declaration before the root.
    for (size_t i = 0; i < root.GetChildCount(); ++i) written.push_back(root.ChildString(root.GetChildAt(i)));
    EXPECT_EQ(SpanTexts(text, spans), written) << text;
  }
}

// Each child is found with the blanks that indent it on its line and what
// the reader skips after it; that text put back in the child's place reads
// as the child did. None where the root has text of its own, and none for
// the last child when markup follows the root.
TEST(XmlSpans, WhatTheReaderSkipsStaysWithTheChildBeforeIt) {
  const struct {
    const char* what;
    str text;
    std::vector<std::string> spans;
  } cases[] = {
      {"all on one line", "<r><a>1</a><b v='&#34;'/></r>", {"<a>1</a>", "<b v='&#34;'/>"}},
      {"comments and instructions",
       "<?xml version='1.0'?>\n<!-- c -->\n<r>\n<!-- lost -->\n  <a/> <!-- c -->\n\t<b x='1'>t</b><?pi "
       "x?>\n</r>\n",
       {"  <a/> <!-- c -->", "\t<b x='1'>t</b><?pi x?>"}},
      {"carriage returns, a spaced closing tag", "<r>\r\n <a\r\n/>\r\n</r\t>\r\n", {" <a\r\n/>"}},
      {"markup after the root", "<r><a/><b/></r><!-- after -->", {"<a/>", ""}},
      {"text of the root's own", "<r><a/>text<b/></r>", {}},
      {"blanks of the root's own", "<r><a/><![CDATA[ ]]><b/></r>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TXmlNode read;
    std::vector<TXmlNode::Span> spans;
    ASSERT_TRUE(read.ParseString(c.text, "read", &spans));
    const std::vector<std::string> texts = SpanTexts(c.text, spans);
    EXPECT_EQ(texts, c.spans);
    // With no spans there is nothing to map onto children, so the rebuild check is skipped.
    if (texts.size() != read.GetChildCount()) continue;
    const std::vector<str> kept(texts.begin(), texts.end());
    const str from = read.AsStringFrom([&](const TXmlNode* child) -> const str* {
      for (size_t i = 0; i < read.GetChildCount(); ++i)
        if (read.GetChildAt(i) == child && !kept[i].empty()) return &kept[i];
      return nullptr;
    });
    TXmlNode back;
    ASSERT_TRUE(back.ParseString(from)) << from;
    // Kept spans put back in place must read as the same tree.
    EXPECT_TRUE(back.SameTreeAs(read)) << from;
  }
}

// Two child names and one attribute name cannot be written: each is reported, three in all, and
// left out. The text stays readable, holding only good and ok. root therefore fails RoundTrips,
// while the re-read tree passes it.
TEST(XmlWrite, UnwritableNamesAreLeftOutSoTheDocumentStaysReadable) {
  TXmlNode root("root");
  root.CreateChild("good")->SetContent("kept");
  root.CreateChild("9bad");
  root.CreateChild("has space");
  root.SetAttribute("ok", "1");
  root.SetAttribute("no=", "2");
  const size_t before = ReportCount();
  const str text = root.AsString();
  EXPECT_EQ(ReportCount(), before + 3);
  TXmlNode back;
  ASSERT_TRUE(back.ParseString(text)) << text;
  EXPECT_EQ(back.GetChildCount(), 1u);
  EXPECT_EQ(back.GetChildContent("good"), "kept");
  EXPECT_EQ(back.GetAttributeCount(), 1u);
  EXPECT_FALSE(RoundTrips(root));
  EXPECT_TRUE(RoundTrips(back));
}

TEST(XmlWrite, SaveFileReplacesAtomically) {
  CoreTempDir dir;
  const str path = dir.File("doc.xml");
  TXmlNode a("doc");
  a.SetAttribute("v", "1");
  ASSERT_TRUE(a.SaveFile(path));
  a.SetAttribute("v", "2");
  ASSERT_TRUE(a.SaveFile(path));
  // After the second save replaces the file, no file named path plus ".tmp" is left beside it.
  EXPECT_FALSE(Exists(path + ".tmp"));
  TXmlNode back;
  ASSERT_TRUE(back.ParseFile(path));
  EXPECT_EQ(back.GetAttribute("v"), "2");
  EXPECT_EQ(ReadAll(path).rfind("<?xml", 0), 0u);

  const size_t before = ReportCount();
  // Saving into folders that do not exist fails with exactly one report.
  EXPECT_FALSE(a.SaveFile(dir.File("no/such/folder/doc.xml")));
  EXPECT_EQ(ReportCount(), before + 1);
}

// Accepted names start with a letter or '_' and may go on with digits, '-', '.' and '_'; a leading
// "xml" is allowed. Rejected are the empty name, a leading digit, '-' or '.', and any space, '<',
// '&', '=', '/' or '"'.
TEST(XmlNames, IsValidName) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"item", true}, {"_x", true},   {"a-b.c_9", true}, {"Save2", true}, {"xmlThing", true},
      {"", false},    {"9a", false},  {"-a", false},     {".a", false},   {"a b", false},
      {"a<b", false}, {"a&b", false}, {"a=", false},     {"a/b", false},  {"a\"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TXmlNode::IsValidName(c.name), c.valid) << '"' << c.name << '"';
}
