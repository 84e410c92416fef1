// Recorded input read back exactly, replayed at the frames it arrived in, and damaged
// recordings refused with the line that is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/input/InputInjector.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/WallClock.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Covers the text format for recorded input from both ends: events are formatted and read back, a
// recorder writes a file during a live run, and a second run replays that file. Reading either
// returns a whole recording or throws an error carrying the line number. An event belongs to a
// frame, and replay has to deliver it in that same frame, so comparisons cover frame and event
// together. This helper lets the format tests read from a string where the recorder test reads a
// file.
InputRecording Read(const std::string& text) {
  std::istringstream in(text);
  return ReadRecording(in);
}

// Every module event, with the frame it reached the modules in.
class Probe : public EngineModule {
 public:
  explicit Probe(Runner& runner) : _runner(runner) {}
  // The frame count is taken at the moment of delivery, and the pair uses the recording's own
  // event type, so what was seen can be compared directly with what was read.
  void OnEvent(const InputEvent& event) override { seen.push_back({_runner.FramesRun(), event}); }
  std::vector<RecordedEvent> seen;

 private:
  // Held by reference: the probe is handed to this same runner as a module, so it must not be used
  // after the runner is gone.
  Runner& _runner;
};

TEST(InputRecording, EveryKindOfEventReadsBackAsItWasWritten) {
  InputEvent wheel = InputInjector::MouseWheel(-2, 3);
  InputEvent keyWithFlags = InputInjector::KeyDown(KeyCode::Z, kModShift | kModControl);
  keyWithFlags.repeat = true;
  InputEvent cancel = InputInjector::TouchUp(1.5f, 2.25f, 3);
  cancel.phase = TouchPhase::Canceled;
  InputEvent window;
  window.kind = InputEventKind::WindowSize;
  window.size = {800, 600};
  InputEvent quit;
  quit.kind = InputEventKind::Quit;
  // Frames may repeat but never go down, as the reader refuses a frame smaller than the one before
  // it. The text event carries a space, a percent sign, a line break and a non-ASCII letter, which
  // all have to survive a format with one event per line.
  const std::vector<RecordedEvent> events = {
      {0, InputInjector::TouchDown(640.123456f, 0.1f, 0)},
      {0, InputInjector::TouchMove(-3.0f, 719.9f, 0)},
      {1, cancel},
      {1, InputInjector::MouseDown(10, 20, 2)},
      {2, InputInjector::MouseMove(11, 21)},
      {2, wheel},
      {3, keyWithFlags},
      {3, InputInjector::KeyUp(KeyCode::Mouse1)},
      {4, InputInjector::Text("a b%c\nhé")},
      {5, InputInjector::FocusLost()},
      {5, window},
      {9, quit},
  };
  InputRecording recording;
  // Milliseconds since the Unix epoch; the last 250 become the .250 in the start line checked
  // below.
  recording.start = std::chrono::system_clock::time_point(std::chrono::milliseconds(1780315200250));
  recording.screen = glm::ivec2(1280, 720);
  recording.level = 4;
  std::string text = FormatRecordingHeader(recording);
  for (const auto& e : events) text += FormatRecordedEvent(e.frame, e.event);
  text += FormatRecordingEnd(12);

  const InputRecording back = Read(text);
  // Events are compared for equality, floats included, so a coordinate such as 640.123456f must be
  // written with enough digits to read back as the same value.
  EXPECT_EQ(back.events, events) << text;
  EXPECT_EQ(back.start, recording.start);
  EXPECT_EQ(back.screen, recording.screen);
  EXPECT_EQ(back.level, 4);
  // The end line decides: 12 frames, although the last event is in frame 9 and would by itself
  // give 10.
  EXPECT_EQ(back.FramesToReplay(), 12);
  EXPECT_NE(text.find("start 2026-06-01T12:00:00.250Z\n"), std::string::npos) << text;
}

TEST(InputRecording, HandWrittenFormsAreAccepted) {
  // Mixes what a person or editor may leave behind: a comment ahead of the header, a Windows line
  // end, a blank line, extra spaces around and between words, and a start time without a fraction.
  // Screen and level are left out.
  const InputRecording r = Read(
      "# made by hand\r\n"
      "mechanova-input 1\n"
      "start 2026-06-01T12:00:00Z\n"
      "\n"
      "  3   touch 0 began 10 20  \n"
      "7 key down Escape\n");
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.events[0].frame, 3);
  EXPECT_EQ(r.events[0].event.position, glm::vec2(10, 20));
  EXPECT_EQ(r.start, std::chrono::system_clock::time_point(std::chrono::seconds(1780315200)));
  // Without an end line the replay stops after the last event.
  EXPECT_EQ(r.FramesToReplay(), 8);
}

TEST(InputRecording, DamagedRecordingsNameTheLineAndWhatIsWrong) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const std::string head = "mechanova-input 1\n";
  // Besides bad words, these cover values that look fine but cannot hold: 1e99 does not fit a
  // float, February has no 30th, and an end count of 3 cannot contain an event in frame 6.
  const std::vector<Case> cases = {
      {"", 0, "empty"},
      {"level 3\n", 1, "not an input recording"},
      {"mechanova-input 7\n", 1, "newer"},
      {head + "5 touch 0 began 1\n", 2, "FRAME touch ID"},
      {head + "5 touch 0 pressed 1 2\n", 2, "unknown touch phase \"pressed\""},
      {head + "5 touch 0 began 1 nan\n", 2, "y \"nan\" is not a number"},
      {head + "5 touch 0 began 1e99 2\n", 2, "is not a number"},
      {head + "5 swipe 1 2\n", 2, "unknown event \"swipe\""},
      {head + "5 key down Hyper\n", 2, "unknown key \"Hyper\""},
      {head + "5 key sideways A\n", 2, "expected down or up"},
      {head + "5 key down A meta\n", 2, "unknown key flag"},
      {head + "5 button 4 down 1 2\n", 2, "button \"4\""},
      {head + "5 text 100%\n", 2, "escape"},
      {head + "-1 quit\n", 2, "frame \"-1\""},
      {head + "x1 quit\n", 2, "unknown line \"x1\""},
      {head + "5 quit\n4 quit\n", 3, "frame 4 comes after frame 5"},
      {head + "5 quit\nstart 2026-06-01T12:00:00Z\n", 3, "before the first event"},
      {head + "start 2026-02-30T12:00:00Z\n", 2, "not a UTC time"},
      {head + "screen 0 720\n", 2, "width"},
      {head + "6 quit\nend 3\n", 3, "frame count"},
      {head + "end 9\n1 quit\n", 3, "nothing may follow"},
      {head + "5 quit " + std::string(100000, 'x') + "\n", 2, "FRAME quit"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.text);
      // Reached only when nothing was thrown. The excerpt is cut to 80 characters because one case
      // is about 100000 long.
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
    } catch (const RecordingError& e) {
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // The long case matters here: its message must not repeat the whole line.
      EXPECT_LT(std::string(e.what()).size(), 200u) << "an error quotes a short excerpt";
    }
  }
}

TEST(RecordAndReplay, AReplayDeliversEveryEventInTheFrameItWasRecordedIn) {
  testing_support::TempDir dir;
  const std::string path = (dir.Path() / "input.txt").string();
  std::vector<RecordedEvent> recordedLive;
  {
    TestHost host;
    Runner& runner = host.GetRunner();
    Probe& live = runner.AddModule(std::make_unique<Probe>(runner));
    std::string error;
    std::unique_ptr<InputRecorder> recorder = InputRecorder::Open(path, runner, 3, error);
    ASSERT_TRUE(recorder) << error;
    // The runner owns the recorder from here on, so the file is complete only once the host's
    // scope has closed. Reading it earlier would miss the end line.
    runner.AddModule(std::move(recorder));
    // Idle frames before and between the events make the frame numbers differ, so a replay that
    // delivered everything at once would fail.
    host.Step(2);
    runner.PushEvent(InputInjector::TouchDown(100, 200));
    runner.PushEvent(InputInjector::KeyDown(KeyCode::R, kModShift));
    host.Step(3);
    runner.PushEvent(InputInjector::TouchUp(101.5f, 200));
    host.Step();
    ASSERT_EQ(live.seen.size(), 3u);
    // Copied out because the probe is destroyed with the host at the end of this block.
    recordedLive = live.seen;
  }  // the recorder writes its end line as the run's modules go

  std::ifstream in(path);
  auto recording = std::make_shared<InputRecording>(ReadRecording(in));
  EXPECT_EQ(recording->events, recordedLive);
  EXPECT_EQ(recording->level, 3);
  EXPECT_EQ(recording->screen, glm::ivec2(1280, 720));
  EXPECT_EQ(recording->start, WallClock::TimePoint(std::chrono::seconds(1780315200)));
  // 2 + 3 + 1 steps were run, and the end line keeps that number.
  EXPECT_EQ(recording->FramesToReplay(), 6);

  TestHost host;
  Runner& runner = host.GetRunner();
  Probe& replayed = runner.AddModule(std::make_unique<Probe>(runner));
  // Set before the first step, since the replay counts frames from the start of the run, just as
  // the recording did.
  runner.ReplaceLiveInput(InputReplay(recording));
  host.Step(static_cast<int>(recording->FramesToReplay()));
  EXPECT_EQ(replayed.seen, recordedLive);
}

TEST(RecordAndReplay, AnUnwritablePlaceIsAClearError) {
  TestHost host;
  std::string error;
  // No recorder comes back, and the message names the path that could not be opened.
  EXPECT_FALSE(InputRecorder::Open("/nonexistent-folder/input.txt", host.GetRunner(), {}, error));
  EXPECT_NE(error.find("/nonexistent-folder/input.txt"), std::string::npos) << error;
}

}  // namespace
