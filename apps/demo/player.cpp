/*
 * Feeds parsed commands to the host library as raw input and drains the message queue after each,
 * so a script drives a form as a user would. Play walks the script with the index FNext, and the
 * backend's wait handler advances the same index, so a modal loop opened by one command is fed by
 * those that follow. Frame requests queue up in FFrames, are filled when the screen is presented
 * and reach the disk between commands. The form and the script are borrowed from Play's caller and
 * must outlive the call.
 */
#include "player.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "host/core/exceptions.h"
#include "host/graphics/codecs.h"
#include "host/windows/backend.h"

namespace demo {

namespace {

host::TRawButton Raw(TButton B) {
  return B == TButton::Left    ? host::TRawButton::Left
         : B == TButton::Right ? host::TRawButton::Right
                               : host::TRawButton::Middle;
}

void Settle() {
  host::Application().ProcessMessages();
}

}  // namespace

TScriptPlayer::TScriptPlayer(host::TBackend& Backend, host::THeadlessBackend* Headless)
    : FBackend(Backend), FHeadless(Headless) {
  // The handler captures this, so the destructor has to take it off before the player goes away.
  if (FHeadless)
    FHeadless->SetPresentHandler([this](host::HWND, const host::TRegion&) { TakeFrames(); });
}

TScriptPlayer::~TScriptPlayer() {
  if (FHeadless)
    FHeadless->SetPresentHandler(nullptr);
}

void TScriptPlayer::Play(const std::vector<TCommand>& Script, const std::string& ScriptName,
                         host::TCustomForm& Form) {
  FForm = &Form;
  FScript = &Script;
  FScriptName = ScriptName;
  FNext = 0;
  // Takes the wait handler off on every way out of Play, a throw included; left in place, it would
  // go on using a script that may be gone.
  struct TWaitHandlerScope {
    host::TBackend& Backend;
    ~TWaitHandlerScope() { Backend.SetWaitHandler(nullptr); }
  } Scope{FBackend};
  // The wait time is ignored: each wait inside a modal loop plays one command at once. With no
  // command left the loop could never be closed by the script, so the throw unwinds through it.
  FBackend.SetWaitHandler([this](std::optional<uint64_t>) {
    if (FNext >= FScript->size())
      throw EPlayError(FScriptName +
                       ": the script ended while a menu or a modal form was still open");
    PlayNext();
  });
  // FNext is tested afresh each time because a nested loop may have used up commands: if command 1
  // opens a menu that takes 2 and 3, this loop goes on with 4.
  while (FNext < Script.size()) {
    PlayNext();
    Settle();
    WriteFrames();
  }
  // Whatever is still queued here never met its present. The message gives the number as the
  // script wrote it, not the absolute count.
  if (!FFrames.empty()) {
    const TFrame& F = FFrames.front();
    Fail(F.Line, F.FileName + ": the script ended before present " + std::to_string(F.Present) +
                     " of the frame");
  }
}

void TScriptPlayer::Fail(int Line, const std::string& Message) const {
  throw EPlayError(FScriptName + ':' + std::to_string(Line) + ": " + Message);
}

void TScriptPlayer::PlayNext() {
  // FNext moves on before the command runs, since the command can re-enter PlayNext through the
  // wait handler and would otherwise be played again.
  const TCommand& C = (*FScript)[FNext++];
  try {
    PlayCommand(C);
  } catch (const host::Exception& E) {
    // Only host::Exception gets a line here. An EPlayError from a nested command passes through
    // and keeps the line of the command that failed.
    Fail(C.Line, E.Message());
  }
}

void TScriptPlayer::PlayCommand(const TCommand& C) {
  using host::InputKey;
  switch (C.Kind) {
    case TCommandKind::Move:
      FCursor = ScreenPoint(C.X, C.Y);
      host::InputMouseMove(FCursor);
      break;
    case TCommandKind::Down:
    case TCommandKind::Up:
      // These two carry no coordinates and act where the last move, click or dblclick left
      // FCursor.
      host::InputMouseButton(Raw(C.Button), C.Kind == TCommandKind::Down, FCursor);
      break;
    case TCommandKind::Click:
      FCursor = ScreenPoint(C.X, C.Y);
      host::InputMouseMove(FCursor);
      host::InputMouseButton(Raw(C.Button), true, FCursor);
      // The press is handled before the release is sent. If it opens a modal loop, the release
      // waits until that loop has ended.
      Settle();
      host::InputMouseButton(Raw(C.Button), false, FCursor);
      break;
    case TCommandKind::DblClick:
      FCursor = ScreenPoint(C.X, C.Y);
      host::InputMouseMove(FCursor);
      for (int I = 0; I < 2; ++I) {
        host::InputMouseButton(host::TRawButton::Left, true, FCursor);
        Settle();
        host::InputMouseButton(host::TRawButton::Left, false, FCursor);
        Settle();
      }
      break;
    case TCommandKind::Key:
      InputKey(C.Key, true);
      Settle();
      InputKey(C.Key, false);
      break;
    case TCommandKind::KeyDown:
      InputKey(C.Key, true);
      break;
    case TCommandKind::KeyUp:
      InputKey(C.Key, false);
      break;
    case TCommandKind::Type:
      for (char32_t Ch : C.Chars)
        host::InputChar(Ch);
      break;
    case TCommandKind::Wait:
      Wait(static_cast<uint64_t>(C.Ms));
      break;
    case TCommandKind::Shot:
      if (OnShot)
        OnShot(C.Text);
      else
        ShotOfForm(*FForm, C.Text);
      break;
    case TCommandKind::Frame:
      if (!FHeadless)
        throw host::Exception("frame pictures the virtual screen: run with --headless");
      // The target is absolute: with 7 presents so far, "frame 1" waits for the eighth.
      FFrames.push_back({FHeadless->PresentCount() + static_cast<uint64_t>(C.Present), C.Text,
                         C.Line, C.Present});
      break;
    case TCommandKind::Activate:
    case TCommandKind::Deactivate:
      host::InputAppActivation(C.Kind == TCommandKind::Activate);
      break;
    case TCommandKind::Dump:
    case TCommandKind::Show:
    case TCommandKind::Hide:
    case TCommandKind::Shortcut:
      if (!OnCommand)
        throw host::Exception("this program has no such command");
      OnCommand(C);
      break;
  }
}

void TScriptPlayer::Wait(uint64_t Ms) {
  uint64_t Target = FBackend.Milliseconds() + Ms;
  if (!FHeadless) {
    while (FBackend.Milliseconds() < Target) {
      std::optional<uint64_t> Due = host::NextTimerDue();
      // Sleeps no longer than to the next timer: a wait of 500 from 1000 with a timer due at 1200
      // wakes at 1200, handles it and sleeps on towards 1500.
      FBackend.WaitForInput(Due ? std::min(*Due, Target) : Target);
      Settle();
    }
    return;
  }
  for (;;) {
    std::optional<uint64_t> Due = host::NextTimerDue();
    if (!Due || *Due > Target)
      break;
    // The clock jumps from timer to timer, say 1200, 1400, then the target 1500. The max keeps an
    // overdue timer from setting it back.
    FHeadless->SetTime(std::max(*Due, FHeadless->Milliseconds()));
    Settle();
  }
  FHeadless->SetTime(Target);
}

void TScriptPlayer::TakeFrames() {
  for (TFrame& F : FFrames) {
    // A filled picture marks a frame as taken, so it is not copied twice.
    if (F.AtPresent != FHeadless->PresentCount() || !F.Picture.Empty())
      continue;
    const host::TPoint Origin = ScreenPoint(0, 0);
    const host::TSurface& Screen = FHeadless->Screen();
    F.Picture.SetSize(FForm->ClientWidth(), FForm->ClientHeight());
    for (int Y = 0; Y < F.Picture.Height(); ++Y) {
      for (int X = 0; X < F.Picture.Width(); ++X) {
        // Parts of the form beyond the virtual screen have no pixels to copy and are left as
        // SetSize made them.
        if (host::PtInRect(Screen.BoundsRect(), {Origin.X + X, Origin.Y + Y}))
          F.Picture.SetPixel(X, Y, Screen.Pixel(Origin.X + X, Origin.Y + Y));
      }
    }
  }
}

void TScriptPlayer::WriteFrames() {
  // Stops at the first frame not yet taken, so files appear in script order: a "frame 1" asked for
  // after a "frame 3" is held until the earlier one is written.
  while (!FFrames.empty() && !FFrames.front().Picture.Empty()) {
    const TFrame& F = FFrames.front();
    try {
      host::SavePngFile(F.FileName, F.Picture, false);
    } catch (const host::Exception& E) {
      // This runs outside PlayNext, so the line must come from the frame itself.
      Fail(F.Line, E.Message());
    }
    FFrames.erase(FFrames.begin());
  }
}

void TScriptPlayer::ShotOfForm(host::TCustomForm& Form, const std::string& FileName) {
  std::unique_ptr<host::TBitmap> Picture = Form.GetFormImage();
  if (Picture->Empty()) {
    throw host::Exception(FileName + ": the client area of " + Form.Name() + " is empty (" +
                          std::to_string(Picture->Width()) + " x " +
                          std::to_string(Picture->Height()) + "), there is no picture to write");
  }
  Picture->SavePngToFile(FileName);
}

}  // namespace demo
