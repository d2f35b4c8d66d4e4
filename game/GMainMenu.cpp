#include "GMainMenu.h"

#include "game/GGameWnd.h"
#include "game/GSlidingPanel.h"
#include "game/ONotices.h"
#include "game/OSaveData.h"
#include "game/OSoundManager.h"
#include "game/OUsersManager.h"
#include "sdk/TImage.h"
#include "sdk/TModalWindow.h"
#include "sdk/TPlatform.h"
#include "sdk/TPrefs.h"
#include "sdk/TReport.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"
#include "sdk/TWindowStyle.h"
#include "visual/LuaUtils.h"

namespace {
const char* const kTheme = "main_menu";
const char* const kGotoGame = "gotoGame()";
const char* const kChoosePlayerScript = "DoModal('scripts/chooseplayer.lua')";
}  // namespace

GMainMenu::GMainMenu() : mLuaNames(this) {
  TPlatform::GetInstance()->SetConfig("vsync", "1");
  mLuaNames.Bind("SetWelcomeName", this, &GMainMenu::SetWelcomeName);
  mLuaNames.Bind("onNewGameClick", this, &GMainMenu::onNewGameClick);
  mLuaNames.Bind("onLoadGameClick", this, &GMainMenu::onLoadGameClick);
  mLuaNames.Bind("onProfileClick", this, &GMainMenu::onProfileClick);
  OSoundManager::GetInstance()->SetTheme(kTheme, false);
  TWindowManager::GetInstance()->SetFocus(this);
  // A game started from here answers its keys itself while it runs and
  // hands them back as it closes.
  TWindowManager::GetInstance()->SetUntakenKeyHandler(this, [this](int key) { OnUntakenKey(key); });
}

GMainMenu::~GMainMenu() {
  if (TWindowManager* wm = TWindowManager::Peek()) wm->RemoveUntakenKeyHandler(this);
  mLuaNames.UnbindAll();
  for (TImage* slide : mSlides) {
    if (TWindow* parent = slide->GetParent()) parent->OrphanChild(slide);
    delete slide;
  }
  mSlides.clear();
  StopWindowAnimation();
}

void GMainMenu::PostChildrenInit(TWindowStyle& style) {
  OSaveData::GetInstance()->Load();
  if (TLuaTableRef names = style.GetTable("game_enter_slides")) {
    for (int i = 1; i <= names->GetSize(); ++i) {
      TImage* slide = new TImage();
      slide->SetTexture(TTexture::Get(names->GetString(i), 0), 1.0f);
      mSlides.push_back(slide);
    }
  }
  mLeftPanel = WindowCast<GSlidingPanel>(GetChildWindow("left_panel"));
  SetState(kSlidingIn);
  SetWelcomeName();
  TWindow::PostChildrenInit(style);
  // Made before it is adopted, the menu could not name its modal window as
  // the one whose keys it takes; now it can.
  TWindowManager::GetInstance()->SetFocus(this);
  StartWindowAnimation(16, true, true, false);
  TPlatform::GetInstance()->SetCursorPos(400, 300);
}

void GMainMenu::SetWelcomeName() {
  OUsersManager* users = OUsersManager::GetInstance();
  const int players = users ? users->GetPrefs()->GetNumUsers() : 0;
  const int current = users ? users->GetCurrentUserIndex() : -1;
  // Players may exist while none is current (a stored current player that
  // is gone): then there is nobody to greet, but one to choose.
  const bool greet = current >= 0 && current < players;
  TWindow* welcome = GetChildWindow("welcome");
  TWindow* change = GetChildWindow("changeplayer");
  if (greet) {
    if (TText* text = WindowCast<TText>(welcome)) {
      TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
      text->SetText(strings->GetString("welcome", users->GetCurrentUserName(), "", "", "", ""));
    }
  }
  // A player made after the menu opened brings the greeting back.
  if (welcome) welcome->Show(greet);
  if (change) change->Show(players > 0);
}

bool GMainMenu::IsStarting() const {
  return mState == kSlidingOut || mState == kSlides || mState == kGameStarted;
}

void GMainMenu::onNewGameClick() {
  if (IsStarting()) return;
  // The new game moves the last game's autosave and quick save aside; with
  // nowhere to move them, its own saves would write over them.
  const OSaveData::TakeOver plan = GGameWnd::PlanTakeOver(-1, 0);
  if (plan.rowsMissing > 0) {
    Report("New game: %d save(s) of the last game would find no free save slot; the player stays in the menu",
           plan.rowsMissing);
    GGameWnd::RefuseForRoom(plan, true, false);
    return;
  }
  mStartSlot = -1;
  SetState(kSlidingOut);
}

void GMainMenu::onLoadGameClick() {
  if (IsStarting()) return;
  // The last game at its newest save: with autosaves turned off that may
  // be the quick save, or one the player named.
  const int slot = OSaveData::ContinueSlot();
  if (slot < 0) {
    // The slides would play for nothing and the title come back without a
    // word; the title stays and says why. Another game's save is not taken
    // up in place of the one played last: that one is a choice for Load
    // game.
    Report("no saved game to continue; the player stays in the menu");
    if (HasListedSaves(OSaveData::kAutosaveSlot))
      ONotices::Push("notice_last_game_unsaved",
                     "The game you played last has no save to continue from. Your other saved games are in "
                     "Load game.");
    else
      ONotices::Push("notice_no_autosave", "There is no game to continue: no game has been saved yet.");
    return;
  }
  mStartSlot = slot;
  SetState(kSlidingOut);
}

void GMainMenu::StartFromSlot(int slot) {
  if (IsStarting()) return;
  mStartSlot = slot;
  SetState(kSlidingOut);
}

void GMainMenu::onProfileClick() {
  if (IsStarting()) return;
  SetState(kChoosePlayer);
}

int GMainMenu::LastGamesQuickSaveSlot() {
  OSaveData* data = OSaveData::GetInstance();
  return data->QuickSaveSlotOf(data->OwedGame());
}

void GMainMenu::LoadQuickSave() {
  // A key that does nothing reads as one not heard.
  const int slot = LastGamesQuickSaveSlot();
  if (slot < 0) {
    TellNoQuickSave();
    return;
  }
  // Until the game is built nothing of it has been played: a start already
  // under way takes the quick save instead.
  if (mState == kSlidingOut || mState == kSlides) {
    mStartSlot = slot;
    return;
  }
  if (IsStarting()) return;
  mStartSlot = slot;
  SetState(kSlidingOut);
}

void GMainMenu::TellNoQuickSave() {
  // The quick save is the last game's own: those of earlier games, moved
  // aside as that game began, wait in Load game, and saying there is none
  // at all would hide them. While the disk still owes the last game its
  // slots, they hold another game's saves, listed there too.
  OSaveData* data = OSaveData::GetInstance();
  const OSaveData::Owner last = data->OwedGame();
  if (HasListedSaves(OSaveData::kFirstWindowSlot) ||
      (last.game > 0 && (data->HoldsAnotherGamesSave(OSaveData::kAutosaveSlot, last) ||
                         data->HoldsAnotherGamesSave(OSaveData::kQuickSaveSlot, last))))
    ONotices::Push("notice_no_quick_save_listed",
                   "The game you played last has no quick save: press t during play to make one. Your other "
                   "saved games are in Load game.");
  else
    ONotices::Push("notice_no_quick_save",
                   "There is no quick save to load. Press t during play to make one.");
}

bool GMainMenu::OnKeyDown(int key, uint32_t flags) {
  if (key == 'x') {
    LoadQuickSave();
    return true;
  }
  // Answered as the game answers it wherever it cannot save.
  if (key == 't') {
    ONotices::Push("notice_no_game_to_save",
                   "There is no game being played to save. Press t during play to make a quick save.");
    return true;
  }
  return false;
}

void GMainMenu::OnUntakenKey(int key) {
  if (key != 't' && key != 'x') return;
  TModalWindow* top = TWindowManager::GetInstance()->GetTopModalWindow();
  if (!top || TWindowManager::HoldsTextField(top) || top->GetName() == ONotices::kWindowName) return;
  if (top == FindParentModal()) {
    OnKeyDown(key, 0);
    return;
  }
  if (key == 't')
    OnKeyDown(key, 0);
  else if (LastGamesQuickSaveSlot() < 0)
    TellNoQuickSave();
  else
    // A game starting from under Load game or the options would drop what
    // the player was doing there.
    ONotices::Push("notice_quick_load_close_window",
                   "Close this window first: then x starts from the quick save.");
  // The title's own tick, which shows its words, waits under the window.
  ONotices::ShowPending();
}

bool GMainMenu::HasListedSaves(int from) {
  const std::vector<str> names = OSaveData::GetInstance()->GetSaveNames();
  for (size_t slot = size_t(from); slot < names.size(); ++slot)
    if (!names[slot].empty()) return true;
  return false;
}

bool GMainMenu::OnKeyUp(int key, uint32_t flags) {
  return true;
}

void GMainMenu::SetState(int state) {
  mState = state;
  switch (state) {
    case kSlidingIn:
      if (mLeftPanel) mLeftPanel->StartSlide(GSlidingPanel::kSlidingIn);
      break;
    case kSlidingOut:
      if (mLeftPanel) mLeftPanel->StartSlide(GSlidingPanel::kSlidingOut);
      break;
    case kSlides:
      mTicks = 0;
      mSlideIndex = 0;
      mPrevSlide = nullptr;
      // Without slides the game starts at once.
      if (mSlides.empty()) {
        SetState(kGameStarted);
        return;
      }
      mCurSlide = mSlides[0];
      mCurSlide->SetAlpha(0);
      AdoptChild(mCurSlide);
      break;
    case kGameStarted:
      StartGame();
      break;
    default:
      break;
  }
}

void GMainMenu::StartGame() {
  TWindowManager* wm = TWindowManager::GetInstance();
  TModalWindow* own = FindParentModal();
  wm->DoLuaString(this, kGotoGame);
  TModalWindow* top = wm->GetTopModalWindow();
  bool started = false;
  if (top && top != own) {
    if (GGameWnd* game = WindowCast<GGameWnd>(top->GetChildWindow("gamewnd"))) {
      started = game->StartGame(mStartSlot);
      if (!started && mStartSlot >= 0)
        Report("save slot %d holds no game to continue; the player stays in the menu", mStartSlot);
      else if (!started)
        Report("the new game could not build its first scene; the player stays in the menu");
    } else
      Report("gotoGame() made no game window \"gamewnd\"; the player stays in the menu");
  } else {
    Report("gotoGame() opened no screen; the player stays in the menu");
  }
  if (started) return;
  if (top && top != own) wm->PopModal(top);
  ReturnToMenu();
}

void GMainMenu::ReturnToMenu() {
  for (TImage* slide : mSlides)
    if (slide->GetParent() == this) OrphanChild(slide);
  mPrevSlide = mCurSlide = nullptr;
  OSaveData::GetInstance()->Load();
  OSoundManager::GetInstance()->SetTheme(kTheme, false);
  TWindowManager::GetInstance()->SetFocus(this);
  SetWelcomeName();
  SetState(kSlidingIn);
}

bool GMainMenu::OnTaskAnimate() {
  ONotices::ShowPending();
  OSoundManager::GetInstance()->GetThemeController().Update();
  switch (mState) {
    case kSlidingIn:
      if (mLeftPanel) mLeftPanel->Step();
      if (!mLeftPanel || mLeftPanel->GetMode() == GSlidingPanel::kRestIn) SetState(kIdle);
      break;
    case kSlidingOut:
      if (mLeftPanel) mLeftPanel->Step();
      if (!mLeftPanel || mLeftPanel->GetMode() == GSlidingPanel::kRestOut) SetState(kSlides);
      break;
    case kChoosePlayer:
      TWindowManager::GetInstance()->DoLuaString(this, kChoosePlayerScript);
      SetState(kIdle);
      break;
    case kSlides:
      ++mTicks;
      mCurSlide->SetAlpha(float(mTicks) / kSlideTicks);
      if (mTicks >= kSlideTicks) {
        if (mPrevSlide && mPrevSlide->GetParent() == this) OrphanChild(mPrevSlide);
        ++mSlideIndex;
        if (mSlideIndex == mSlides.size()) {
          SetState(kGameStarted);
          break;
        }
        mCurSlide->SetAlpha(1);
        mPrevSlide = mCurSlide;
        mCurSlide = mSlides[mSlideIndex];
        mCurSlide->SetAlpha(0);
        AdoptChild(mCurSlide);
        mTicks = 0;
      }
      break;
    case kGameStarted:
      // The menu's clock runs only while it is on top: the game has closed
      // ("quitGame", the jump to the menu), so the menu comes back.
      ReturnToMenu();
      break;
    default:
      break;
  }
  return true;
}
