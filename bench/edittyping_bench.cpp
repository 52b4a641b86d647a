// Typing into an edit that holds 800,000 characters: one key at the end and one in the middle,
// each with the repaint it causes. Each iteration first copies the text's bytes once (memcpy), the
// baseline in the same loop: "ratio" compares a key with a single pass over the text, which a key
// that re-encoded or re-measured the whole text would cost many times over.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "benchutil.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/stdctrls/edit.h"
#include "host/windows/backend.h"
#include "host/windows/windows.h"

namespace {

using namespace host;
using benchutil::Drain;
using benchutil::Seconds;
using benchutil::TClock;

constexpr int kChars = 800'000;

// A shown form with a focused edit holding the long text, the caret at Caret.
class TEditScreen {
 public:
  explicit TEditScreen(int Caret) {
    InstallBackend(&FBackend);
    InitControls();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 100);
    Edit = new TEdit(Form);
    Edit->SetBounds(10, 10, 300, 24);
    Edit->SetParent(Form);
    Form->Show();
    Drain();
    Edit->SetFocus();
    Edit->SetText(Text);
    Edit->SetSelStart(Caret);
    Drain();
  }
  ~TEditScreen() {
    delete Form;
    DoneControls();
    InstallBackend(nullptr);
  }
  // Mixed widths and a two-byte character, as a real text has.
  const std::string Text = [] {
    std::string S;
    for (int I = 0; I < kChars; ++I)
      S += I % 7 == 0 ? "\u00e9" : I % 5 == 0 ? " " : "w";
    return S;
  }();
  THeadlessBackend FBackend;
  TForm* Form;
  TEdit* Edit;
};

void TypeVsMemcpy(benchmark::State& State, int Caret) {
  TEditScreen Screen(Caret);
  std::string Copy(Screen.Text.size(), '\0');
  double Base = 0, Ours = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    std::memcpy(Copy.data(), Screen.Text.data(), Screen.Text.size());
    benchmark::ClobberMemory();
    auto T1 = TClock::now();
    InputChar(U'x');
    Drain();
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
    // Back to the same text for the next key, untimed.
    InputChar(U'\b');
    Drain();
  }
  State.counters["ratio"] = Ours / Base;
}

void BM_KeyAtTheEnd(benchmark::State& State) {
  TypeVsMemcpy(State, kChars);
}
BENCHMARK(BM_KeyAtTheEnd)->Unit(benchmark::kMicrosecond);

void BM_KeyInTheMiddle(benchmark::State& State) {
  TypeVsMemcpy(State, kChars / 2);
}
BENCHMARK(BM_KeyInTheMiddle)->Unit(benchmark::kMicrosecond);

}  // namespace
