// The timer indicators, the invisibility overlay and their saved section,
// and the background effects of poison, on tests/fixtures/rules/timers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TimersTestUtil.h"
#include "game/OGameConfig.h"
#include "rules/actions/OEffect.h"
#include "rules/timers/OIndicatorsManager.h"
#include "rules/timers/OInvisibilityOverlay.h"
#include "rules/timers/OTimerIndicator.h"
#include "sdk/TImage.h"
#include "sdk/TPlatform.h"
#include "sdk/TWindow.h"
#include "sdk/TXmlNode.h"

namespace {

typedef TimersFixture IndicatorsTest;

// Blinking steps the text alpha by 1/period per tick, from 1 down to 0 and back up: with period 3
// the ticks give 2/3, 1/3, 0, 1/3, 2/3, 1, and then down again. A period of 0 leaves the alpha at
// its starting 1.
TEST_F(IndicatorsTest, TheTextBlinksThroughItsCycleAndANewTextStartsItOver) {
  OTimerIndicator* shown = Indicators()->GetPoison();
  shown->SetBlinkPeriod(0);
  shown->BlinkTick();
  EXPECT_EQ(shown->GetTextAlpha(), 1.0f) << "no period, no blinking";
  shown->SetBlinkPeriod(3);
  const float cycle[] = {2 / 3.0f, 1 / 3.0f, 0, 1 / 3.0f, 2 / 3.0f, 1, 2 / 3.0f, 1 / 3.0f};
  for (size_t i = 0; i < sizeof cycle / sizeof cycle[0]; ++i) {
    shown->BlinkTick();
    EXPECT_FLOAT_EQ(shown->GetTextAlpha(), cycle[i]) << "tick " << i + 1;
  }
  // Setting a text restarts the cycle from full alpha, so the next tick gives 2/3 again, not the
  // 1/3 that would have followed the eighth tick.
  shown->SetText("poison_text");
  shown->BlinkTick();
  EXPECT_FLOAT_EQ(shown->GetTextAlpha(), 2 / 3.0f) << "the cycle starts over";
  // Switching blinking off freezes the alpha where the cycle left it; it does not jump back to 1.
  shown->SetBlinkPeriod(0);
  shown->BlinkTick();
  EXPECT_FLOAT_EQ(shown->GetTextAlpha(), 2 / 3.0f) << "a period of 0 leaves the alpha where it was";
}

// Picture alpha is the fraction of the total that has elapsed, 1 - left/total: 2500 left of 10000
// gives 1 - 0.25 = 0.75. A zero total gives 0, with no division, and a left time above the total
// gives 0 instead of a negative alpha.
TEST_F(IndicatorsTest, ThePictureShowsHowMuchOfTheTimeIsGone) {
  struct Case {
    int32_t total, left;
    float alpha;
  } cases[] = {{0, 500, 0},          {0, 0, 0},     {10000, 10000, 0},
               {10000, 2500, 0.75f}, {10000, 0, 1}, {10000, 12000, 0}};
  OTimerIndicator* shown = Indicators()->GetVethra();
  for (const Case& c : cases) {
    shown->SetTotalTime(c.total);
    shown->SetLeftTime(c.left);
    EXPECT_FLOAT_EQ(shown->GetAlpha(), c.alpha) << c.left << " of " << c.total;
    // The image's own alpha has to follow the indicator's, since the image is what gets drawn.
    EXPECT_FLOAT_EQ(shown->GetImage()->GetAlpha(), c.alpha);
  }
  // Centred on the screen whatever the element says.
  EXPECT_EQ(Indicators()->GetPoison()->GetImage()->GetPosition().x, 400);
  EXPECT_EQ(Indicators()->GetPoison()->GetImage()->GetPosition().y, 300);
}

// Fade time is 1000 ms against a 10000 ms total. The alpha rises linearly while the first 1000 ms
// pass, holds at 1, and falls over the last 1000 ms. For example, 9500 left means 500 elapsed, and
// 500/1000 gives 0.5.
TEST_F(IndicatorsTest, TheOverlayFadesInOverItsFirstAndOutOverItsLastFadeTime) {
  OInvisibilityOverlay* overlay = Indicators()->GetOverlay();
  EXPECT_EQ(overlay->GetFadeTime(), 1000) << "fade_seconds read as milliseconds";
  overlay->SetTotalTime(10000);
  struct Case {
    int32_t left;
    float alpha;
  } cases[] = {{10000, 0}, {9500, 0.5f}, {9000, 1}, {5000, 1}, {1000, 1}, {500, 0.5f}, {0, 0}};
  for (const Case& c : cases) {
    overlay->SetTime(c.left);
    EXPECT_FLOAT_EQ(overlay->GetSprite()->GetAlpha(), c.alpha) << c.left;
  }
}

// Save stores alpha as whole hundredths, truncated: 0.257 is written as 25 and loads back as 0.25,
// not 0.257.
TEST_F(IndicatorsTest, TheSectionKeepsAlphaInHundredthsAndLoadsWhatItHas) {
  OTimerIndicator* poison = Indicators()->GetPoison();
  poison->SetTotalTime(4000);
  poison->SetAlpha(0.257f);
  poison->SetText("poison_text");
  poison->SetBlinkPeriod(3);
  Indicators()->GetOverlay()->SetTotalTime(2000);
  Indicators()->GetOverlay()->Start();
  TXmlNode save("save");
  Indicators()->Save(&save);
  const TXmlNode* section = save.GetChild("indicators");
  ASSERT_TRUE(section);
  std::vector<str> names;
  for (size_t i = 0; i < section->GetChildCount(); ++i) names.push_back(section->GetChildAt(i)->GetName());
  // Every indicator is written under a fixed name in a fixed order, even the ones never touched
  // here.
  EXPECT_EQ(names, (std::vector<str>{"poison", "vethra", "underwater", "invisibility"}));
  const TXmlNode* saved = section->GetChild("poison");
  EXPECT_EQ(saved->GetAttribute("iit"), "4000");
  EXPECT_EQ(saved->GetAttribute("alpha"), "25");
  EXPECT_EQ(saved->GetAttribute("text"), "poison_text");
  EXPECT_EQ(saved->GetAttribute("blink_ticks"), "3");
  // act is 1 because the overlay was started before the save.
  EXPECT_EQ(section->GetChild("invisibility")->GetAttribute("act"), "1");

  // Dropping the singleton makes Indicators() build a fresh manager. The vethra total set before
  // Load checks that Load overwrites it with the saved 0 instead of keeping it.
  OIndicatorsManager::DeleteInstance();
  Indicators()->GetVethra()->SetTotalTime(9000);
  Indicators()->Load(&save);
  EXPECT_FLOAT_EQ(Indicators()->GetPoison()->GetAlpha(), 0.25f);
  EXPECT_EQ(Indicators()->GetPoison()->GetTextKey(), "poison_text");
  EXPECT_EQ(Indicators()->GetPoison()->GetBlinkPeriod(), 3u);
  EXPECT_EQ(Indicators()->GetVethra()->GetTotalTime(), 0);
  EXPECT_TRUE(Indicators()->GetOverlay()->IsActive());
  EXPECT_EQ(Indicators()->GetOverlay()->GetTotalTime(), 2000);

  // A missing child leaves its indicator idle and the overlay stopped; a
  // missing section loads nothing.
  std::unique_ptr<TXmlNode> partial(new TXmlNode());
  // Only vethra is present here. Poison, which had a total, alpha and text from the previous load,
  // must come back fully reset, and the active overlay must stop.
  ASSERT_TRUE(partial->ParseString("<save><indicators><vethra iit='700' alpha='10'/></indicators></save>"));
  Indicators()->Load(partial.get());
  EXPECT_EQ(Indicators()->GetPoison()->GetTotalTime(), 0);
  EXPECT_EQ(Indicators()->GetPoison()->GetAlpha(), 0.0f);
  EXPECT_EQ(Indicators()->GetPoison()->GetTextKey(), "");
  EXPECT_EQ(Indicators()->GetVethra()->GetTotalTime(), 700);
  EXPECT_FALSE(Indicators()->GetOverlay()->IsActive());
  TXmlNode empty("save");
  // A save with no indicators section is a no-op: vethra keeps the 700 from the previous load.
  Indicators()->Load(&empty);
  EXPECT_EQ(Indicators()->GetVethra()->GetTotalTime(), 700);

  // A damaged alpha loads as an opacity, and saves back as one.
  std::unique_ptr<TXmlNode> damaged(new TXmlNode());
  // Out-of-range hundredths are clamped to the 0..1 opacity range: the largest int32 gives 1.0
  // without overflowing, and -5 gives 0.
  ASSERT_TRUE(damaged->ParseString(
      "<save><indicators><poison alpha='2147483647'/><vethra alpha='-5'/></indicators></save>"));
  Indicators()->Load(damaged.get());
  EXPECT_EQ(Indicators()->GetPoison()->GetAlpha(), 1.0f);
  EXPECT_EQ(Indicators()->GetVethra()->GetAlpha(), 0.0f);
  TXmlNode resaved("save");
  Indicators()->Save(&resaved);
  // A clamped alpha of 1.0 is written back as 100 hundredths.
  EXPECT_EQ(resaved.GetChild("indicators")->GetChild("poison")->GetAttribute("alpha"), "100");
}

// Hide clears the visible total, alpha and text but keeps the total aside as the held total, so it
// can be restored later.
TEST_F(IndicatorsTest, AHiddenIndicatorHoldsItsTotalThroughASaveAndForgetsItForANewOne) {
  OTimerIndicator* poison = Indicators()->GetPoison();
  poison->SetTotalTime(20000);
  poison->SetLeftTime(10000);
  poison->SetText("poison_text");
  poison->Hide();
  EXPECT_EQ(poison->GetTotalTime(), 0) << "nothing shows while hidden";
  EXPECT_EQ(poison->GetAlpha(), 0.0f);
  EXPECT_EQ(poison->GetTextKey(), "");
  EXPECT_EQ(poison->GetHeldTotal(), 20000);

  // Saved hidden, loaded and hidden again (an end screen built over the
  // load): the first total still held.
  TXmlNode save("save");
  Indicators()->Save(&save);
  // The held total is saved as its own attribute, and only for indicators that are holding one.
  EXPECT_EQ(save.GetChild("indicators")->GetChild("poison")->GetAttribute("held"), "20000");
  EXPECT_FALSE(save.GetChild("indicators")->GetChild("vethra")->HasAttribute("held")) << "only while held";
  OIndicatorsManager::DeleteInstance();
  Indicators()->Load(&save);
  // Hiding an indicator that already holds a total must not replace the held 20000 with the
  // visible total, which is 0 after the load.
  Indicators()->GetPoison()->Hide();
  EXPECT_EQ(Indicators()->GetPoison()->GetHeldTotal(), 20000);

  // A poison of its own, or its end, forgets it.
  Indicators()->GetPoison()->SetTotalTime(30000);
  // A new total replaces whatever was held.
  EXPECT_EQ(Indicators()->GetPoison()->GetHeldTotal(), 0);
  Indicators()->GetPoison()->Hide();
  // Empty after Hide must drop the held total as well.
  Indicators()->GetPoison()->Empty();
  EXPECT_EQ(Indicators()->GetPoison()->GetHeldTotal(), 0);
}

// ---- background effects ----

TEST_F(IndicatorsTest, PoisonSwellsDriftsShrinksAndFadesInOverFourPhases) {
  // The constructor drops the picture's alpha to 0.1 and picks a drift step no longer than sqrt 2.
  TSpriteRef picture = TSprite::Create(0);
  picture->SetPosition(TVec3(400, 300, 0));
  OPoisonEffect effect(picture);
  EXPECT_FLOAT_EQ(picture->GetAlpha(), 0.1f);
  EXPECT_LE(std::hypot(effect.GetDriftX(), effect.GetDriftY()), std::sqrt(2.0f));
  // Each phase ends when its count passes its limit.
  struct Phase {
    int ticks;
    int next;
  } phases[] = {{101, OPoisonEffect::kWobble},
                {251, OPoisonEffect::kShrink},
                {101, OPoisonEffect::kFadeIn},
                {121, OPoisonEffect::kDone}};
  int phase = OPoisonEffect::kGrow;
  for (const Phase& p : phases) {
    // The first ticks - 1 ticks stay in the current phase; the tick after the loop must switch to
    // the next one.
    for (int i = 1; i < p.ticks; ++i) {
      effect.Tick();
      ASSERT_EQ(effect.GetPhase(), phase) << "tick " << i;
      // Grow scales linearly from 1 to 1.15 over 100 ticks, 0.0015 a tick, so tick 50 gives 1 + 50
      // × 0.0015 = 1.075.
      if (phase == OPoisonEffect::kGrow && i == 50) {
        EXPECT_FLOAT_EQ(picture->GetMatrix().m[0][0], 1.075f);
      }
      if (phase == OPoisonEffect::kWobble) {
        EXPECT_FLOAT_EQ(picture->GetMatrix().m[0][0], 1.15f);
      }
      // The alpha stays at 0.1 through grow, wobble and shrink; only fade-in raises it.
      if (phase < OPoisonEffect::kFadeIn) {
        EXPECT_FLOAT_EQ(picture->GetAlpha(), 0.1f);
      }
    }
    effect.Tick();
    ASSERT_EQ(effect.GetPhase(), p.next);
    phase = p.next;
  }
  // Once done, the scale, position and alpha are all exactly as they were before the effect.
  EXPECT_TRUE(effect.IsDone());
  EXPECT_FLOAT_EQ(picture->GetMatrix().m[0][0], 1);
  EXPECT_EQ(picture->GetPosition().x, 400);
  EXPECT_EQ(picture->GetPosition().y, 300);
  EXPECT_FLOAT_EQ(picture->GetAlpha(), 1);
}

TEST_F(IndicatorsTest, TheDriftTurnsBackAtItsLimits) {
  // Many wobbles, each from its own seed (the platform clock moves between
  // them): a step that would cross a limit is reversed, keeping its length.
  for (int run = 0; run < 40; ++run) {
    // Advancing the platform clock by 7 gives each run a different seed, so the 40 runs cover
    // different drift directions.
    TPlatform::GetInstance()->Tick(7);
    TSpriteRef picture = TSprite::Create(0);
    picture->SetPosition(TVec3(400, 300, 0));
    OPoisonEffect effect(picture);
    // Jumping straight to wobble makes every one of the 250 ticks drift the picture.
    effect.SetPhase(OPoisonEffect::kWobble);
    const float step = std::hypot(effect.GetDriftX(), effect.GetDriftY());
    for (int i = 0; i < 250; ++i) {
      effect.Tick();
      // Drift stays within 59 of the start horizontally and 29 vertically.
      ASSERT_LE(std::fabs(picture->GetPosition().x - 400), 59.0f) << "run " << run << " tick " << i;
      ASSERT_LE(std::fabs(picture->GetPosition().y - 300), 29.0f) << "run " << run << " tick " << i;
      ASSERT_NEAR(std::hypot(effect.GetDriftX(), effect.GetDriftY()), step, 1e-4f);
    }
  }
}

TEST_F(IndicatorsTest, AStoppedPoisonPutsThePictureBackAtOnce) {
  TSpriteRef picture = TSprite::Create(0);
  picture->SetPosition(TVec3(400, 300, 0));
  OPoisonEffect effect(picture);
  // 150 ticks is 100 of grow and 50 of wobble, so Stop is called mid-drift at scale 1.15.
  for (int i = 0; i < 150; ++i) effect.Tick();
  ASSERT_EQ(effect.GetPhase(), OPoisonEffect::kWobble);
  effect.Stop();
  EXPECT_TRUE(effect.IsDone());
  EXPECT_FLOAT_EQ(picture->GetMatrix().m[0][0], 1);
  EXPECT_EQ(picture->GetPosition().x, 400);
  EXPECT_EQ(picture->GetPosition().y, 300);
  EXPECT_FLOAT_EQ(picture->GetAlpha(), 1);
}

TEST_F(IndicatorsTest, TheBerryFadesInAndOutAndLeavesItsOwner) {
  struct Case {
    const char* alphaTicks;  // null: absent
    int fadeTicks;
  } cases[] = {{"50", 50}, {"0", 1}, {nullptr, 1}, {"-4", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alphaTicks ? c.alphaTicks : "absent");
    // The shared config node is edited in place before each construction, because the constructor
    // reads alpha_ticks.
    TXmlNode* config = OGameConfig::GetInstance()->GetGameScreenChild("berry_poison_effect");
    if (c.alphaTicks)
      config->SetAttribute("alpha_ticks", c.alphaTicks);
    else
      config->RemoveAttribute("alpha_ticks");
    TWindow owner;
    std::unique_ptr<OBerryPoisonEffect> effect(new OBerryPoisonEffect(&owner));
    // Below one tick it fades in one tick, never dividing by zero.
    EXPECT_EQ(effect->GetAlphaTicks(), c.fadeTicks);
    TImage* image = effect->GetImage();
    ASSERT_EQ(image->GetParent(), &owner);
    EXPECT_EQ(image->GetAlpha(), 0.0f);
    // The fade in takes fadeTicks ticks to reach alpha 1. The fade out takes another fadeTicks
    // ticks, and only the last of them reaches 0 and reports done.
    for (int i = 0; i < c.fadeTicks; ++i) effect->Tick();
    EXPECT_EQ(image->GetAlpha(), 1.0f);
    EXPECT_FALSE(effect->IsDone());
    for (int i = 1; i < c.fadeTicks; ++i) effect->Tick();
    EXPECT_FALSE(effect->IsDone());
    effect->Tick();
    EXPECT_EQ(image->GetAlpha(), 0.0f);
    EXPECT_TRUE(effect->IsDone());
    // Destroying the effect must detach its image from the owner window.
    effect.reset();
    EXPECT_TRUE(owner.GetChildren().empty()) << "the picture left its owner";
  }
}

}  // namespace
