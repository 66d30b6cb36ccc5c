/*
 * Checks how a log message travels from the writing call to two kinds of listener: sinks, which
 * SetEnabled(false) silences, and threaded hooks, which go on hearing messages while the sinks are
 * silent. RecordingSink listens on the sink side and LogCapture on the hook side, so a test can
 * compare what each received. Both lists and the switch are shared by the whole process, so a test
 * has to take its listeners off and leave the switch on for the next one. The last group writes
 * from several threads at once to check delivery, order and removal.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"

namespace {

using engine::Log;
using engine::LogMessage;
using engine::LogType;
using testing_support::LogCapture;

// A sink that records what reaches the sinks (as opposed to the hooks).
class RecordingSink {
public:
    // Registration sits in the body, after the members are built, so a message arriving at once
    // finds the mutex and the vector ready. The callback keeps this, so the object must stay at
    // one address; the mutex member already rules out copying and moving.
    RecordingSink() {
        token_ = Log::AddSink([this](const LogMessage& m) {
            std::lock_guard lock(mutex_);
            messages_.push_back(m);
        });
    }
    // Runs before the members are destroyed, so the callback is taken off while the mutex and the
    // vector still exist.
    ~RecordingSink() { Log::RemoveSink(token_); }
    // Hands out a copy made under the lock, so a caller can walk it while other threads are still
    // writing.
    std::vector<LogMessage> Messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<LogMessage> messages_;
    Log::Token token_ = 0;
};

// Restores the switch whatever a test does with it.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetEnabled(true); }
};

// Each entry wraps its call in a lambda written here, so the location recorded for the caller must
// lie in this file. A capture made afresh for each case keeps the expected count at one.
TEST_F(LogTest, EachCallWritesItsTypeAndTheCallersLocation) {
    struct Case {
        void (*write)(std::string_view);
        LogType type;
    };
    const Case cases[] = {
        {[](std::string_view t) { Log::Info(t); }, LogType::Log},
        {[](std::string_view t) { Log::Warning(t); }, LogType::Warning},
        {[](std::string_view t) { Log::Error(t); }, LogType::Error},
        {[](std::string_view t) { Log::Assert(t); }, LogType::Assert},
        {[](std::string_view t) { Log::Exception(t); }, LogType::Exception},
    };
    for (const Case& c : cases) {
        LogCapture capture(true);
        c.write("text of the message");
        const auto messages = capture.Messages();
        // Fatal on purpose: the lines below index the first message, which an empty list does not
        // have.
        ASSERT_EQ(messages.size(), 1u) << engine::LogTypeName(c.type);
        EXPECT_EQ(messages[0].type, c.type);
        EXPECT_EQ(messages[0].condition, "text of the message");
        // One line naming this file, ending in a line feed.
        EXPECT_NE(messages[0].stackTrace.find("log_test.cpp:"), std::string::npos) << messages[0].stackTrace;
        EXPECT_EQ(messages[0].stackTrace.back(), '\n');
        // The first line feed being the last character proves there is just one line.
        EXPECT_EQ(messages[0].stackTrace.find('\n'), messages[0].stackTrace.size() - 1);
    }
}

// A stack passed in must come out unchanged, and an empty one given to Write must not be replaced
// by the caller's location.
TEST_F(LogTest, ExceptionKeepsAGivenStackAndWriteKeepsAnEmptyOne) {
    LogCapture capture(true);
    Log::Exception("boom", "Frame.A ()\nFrame.B ()\n");
    Log::Write(LogType::Error, "bare", "");
    const auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].stackTrace, "Frame.A ()\nFrame.B ()\n");
    EXPECT_EQ(messages[1].stackTrace, "");
}

TEST_F(LogTest, SwitchSilencesSinksButNotHooks) {
    LogCapture capture(true);
    RecordingSink sink;
    Log::Error("before");
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::IsEnabled());
    Log::Error("while silenced");
    Log::Info("plain while silenced");
    // Switched back on inside the body, not left to TearDown, because "after" has to reach the
    // sink.
    Log::SetEnabled(true);
    Log::Warning("after");

    std::vector<std::string> sinkTexts;
    for (const auto& m : sink.Messages()) sinkTexts.push_back(m.condition);
    EXPECT_EQ(sinkTexts, (std::vector<std::string>{"before", "after"}));

    std::vector<std::string> hookTexts;
    for (const auto& m : capture.Messages()) hookTexts.push_back(m.condition);
    EXPECT_EQ(hookTexts, (std::vector<std::string>{"before", "while silenced", "plain while silenced", "after"}));
}

TEST_F(LogTest, RemovedSinkAndHookReceiveNothingMore) {
    int hookCalls = 0;
    std::vector<std::string> sinkTexts;
    // Both callbacks refer to locals of this test, so they must be removed before it returns.
    const auto hook = Log::AddThreadedHook([&](const std::string&, const std::string&, LogType) { ++hookCalls; });
    const auto sink = Log::AddSink([&](const LogMessage& m) { sinkTexts.push_back(m.condition); });
    LogCapture quiet(true);
    Log::Info("one");
    EXPECT_TRUE(Log::RemoveThreadedHook(hook));
    EXPECT_TRUE(Log::RemoveSink(sink));
    Log::Info("two");
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(sinkTexts, std::vector<std::string>{"one"});
    // A token is good for one removal; using it again reports false.
    EXPECT_FALSE(Log::RemoveThreadedHook(hook));
    EXPECT_FALSE(Log::RemoveSink(sink));
}

TEST_F(LogTest, QuietCaptureGivesTheStderrSinkBack) {
    {
        LogCapture quiet(true);
        EXPECT_FALSE(Log::RemoveSink(Log::kStderrSinkToken)) << "the quiet capture left stderr in place";
    }
    // The capture put it back, so a second quiet capture can take it away again.
    EXPECT_TRUE(Log::RemoveSink(Log::kStderrSinkToken));
    // Undoes the removal just above, or later tests would run without the stderr sink.
    EXPECT_TRUE(Log::RestoreStderrSink());
}

// Messages written inside a hook go to the sinks but not back to the hooks. For "first" the sink
// hears "first", then "NOW LOGGING", then "echo of first", which also shows that sinks get a
// message before the hooks do.
TEST_F(LogTest, HookThatLogsReachesSinksWithoutRecursing) {
    LogCapture quiet(true);
    RecordingSink sink;
    std::vector<std::string> seen;
    const auto hook = Log::AddThreadedHook([&](const std::string& condition, const std::string&, LogType type) {
        seen.push_back(condition);
        if (type == LogType::Error) {
            Log::Info("NOW LOGGING");
            // The echo is itself an Error, so if hooks heard nested messages this would echo
            // itself without end.
            Log::Error("echo of " + condition);
        }
    });
    Log::Error("first");
    Log::Error("second");
    Log::RemoveThreadedHook(hook);

    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    std::vector<std::string> sinkTexts;
    for (const auto& m : sink.Messages()) sinkTexts.push_back(m.condition);
    EXPECT_EQ(sinkTexts, (std::vector<std::string>{"first", "NOW LOGGING", "echo of first", "second", "NOW LOGGING",
                                                   "echo of second"}));
    // The capture is a hook too: it saw the outer messages only.
    EXPECT_EQ(quiet.Messages().size(), 2u);
}

TEST_F(LogTest, HookMayRemoveItselfAndAddAnotherDuringItsCall) {
    LogCapture quiet(true);
    int firstCalls = 0;
    int secondCalls = 0;
    Log::Token first = 0;
    Log::Token second = 0;
    // The token is assigned only after the hook is registered. The callback reads it by reference,
    // which works because nothing is logged in between.
    first = Log::AddThreadedHook([&](const std::string&, const std::string&, LogType) {
        ++firstCalls;
        Log::RemoveThreadedHook(first);
        // Still uses the captures after the hook has removed itself, so the callable has to stay
        // alive until its call returns.
        second = Log::AddThreadedHook([&](const std::string&, const std::string&, LogType) { ++secondCalls; });
    });
    Log::Info("a");
    Log::Info("b");
    Log::Info("c");
    Log::RemoveThreadedHook(second);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 2);  // added during "a", so it hears "b" and "c"
}

TEST_F(LogTest, HookRemovedByAnEarlierHookOfTheSameMessageIsSkipped) {
    LogCapture quiet(true);
    int victimCalls = 0;
    Log::Token victim = 0;
    // Added before the victim so that it runs first; by then the victim's token is filled in. The
    // test relies on hooks running in the order they were added.
    const auto killer =
        Log::AddThreadedHook([&](const std::string&, const std::string&, LogType) { Log::RemoveThreadedHook(victim); });
    victim = Log::AddThreadedHook([&](const std::string&, const std::string&, LogType) { ++victimCalls; });
    Log::Info("x");
    Log::RemoveThreadedHook(killer);
    EXPECT_EQ(victimCalls, 0);
}

TEST(LogTypeNames, NameEveryType) {
    const std::map<LogType, std::string> names = {{LogType::Error, "Error"},
                                                  {LogType::Assert, "Assert"},
                                                  {LogType::Warning, "Warning"},
                                                  {LogType::Log, "Log"},
                                                  {LogType::Exception, "Exception"}};
    for (const auto& [type, name] : names) EXPECT_EQ(engine::LogTypeName(type), name);
}

constexpr int kThreads = 8;
// Must stay even: the writers alternate Error and Exception, and the checks expect exactly half of
// each, here 8 * 400 / 2 = 1600.
constexpr int kPerThread = 400;

TEST(LogThreaded, HookFromManyThreads) {
    LogCapture capture(true);
    RecordingSink sink;
    std::atomic<int> hookCalls{0};
    std::mutex seenMutex;
    std::map<std::thread::id, int> callsPerThread;
    const auto hook = Log::AddThreadedHook([&](const std::string&, const std::string&, LogType) {
        hookCalls.fetch_add(1);
        std::lock_guard lock(seenMutex);
        ++callsPerThread[std::this_thread::get_id()];
    });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop goes on changing it while the
        // thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string text = "t" + std::to_string(t) + " #" + std::to_string(i);
                if (i % 2 == 0) {
                    Log::Error(text);
                } else {
                    Log::Exception(text, "Worker.Run ()\n");
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Removed only after the joins, so no message can miss the hook.
    Log::RemoveThreadedHook(hook);

    EXPECT_EQ(hookCalls.load(), kThreads * kPerThread);
    // Each call ran on the thread that wrote the message.
    EXPECT_EQ(callsPerThread.size(), static_cast<size_t>(kThreads));
    EXPECT_EQ(capture.Count(LogType::Error), static_cast<size_t>(kThreads * kPerThread / 2));
    EXPECT_EQ(capture.Count(LogType::Exception), static_cast<size_t>(kThreads * kPerThread / 2));
    EXPECT_EQ(sink.Messages().size(), static_cast<size_t>(kThreads * kPerThread));

    // Every writer's messages arrive whole and in the order it wrote them.
    std::map<std::string, int> nextIndex;
    for (const auto& m : capture.Messages()) {
        const auto space = m.condition.find(' ');
        ASSERT_NE(space, std::string::npos) << m.condition;
        const std::string writer = m.condition.substr(0, space);
        // Skips the space and the '#': in "t3 #17" the space is at 2, so the number starts at 4
        // and reads 17.
        const int index = std::stoi(m.condition.substr(space + 2));
        EXPECT_EQ(index, nextIndex[writer]) << m.condition;
        // Continues from the index just seen, so one lost message gives one failure and not a
        // failure for each later message.
        nextIndex[writer] = index + 1;
    }
}

TEST(LogThreaded, RemovedHookIsNotRunningOnceRemoveReturns) {
    LogCapture quiet(true);
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> overlapSeen{false};
    const auto hook = Log::AddThreadedHook([&](const std::string&, const std::string&, LogType) {
        // exchange returns the earlier value, so true here means another call had entered and not
        // yet left.
        if (inside.exchange(true)) overlapSeen = true;  // hooks run one at a time
        calls.fetch_add(1);
        inside = false;
    });

    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&] {
            while (!stop.load()) Log::Warning("busy");
        });
    }
    while (calls.load() < 200) std::this_thread::yield();
    ASSERT_TRUE(Log::RemoveThreadedHook(hook));
    EXPECT_FALSE(inside.load());
    // A fair baseline only if no call is still running when the removal returns.
    const int atRemoval = calls.load();
    // Let the writers run on for a while: the hook must stay silent.
    for (int i = 0; i < 200; ++i) Log::Warning("after removal");
    // Has to come before the joins, because the writers loop until they see it.
    stop = true;
    for (auto& thread : writers) thread.join();
    // Compared after the joins, so the writers' last messages are covered too.
    EXPECT_EQ(calls.load(), atRemoval);
    EXPECT_FALSE(overlapSeen.load());
}

TEST(LogThreaded, HooksThatLogFromManyThreadsDoNotDeadlock) {
    LogCapture capture(true);
    RecordingSink sink;
    const auto hook = Log::AddThreadedHook([](const std::string& condition, const std::string&, LogType type) {
        if (type == LogType::Error) Log::Info("echo " + condition);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) Log::Error("e");
        });
    }
    for (auto& thread : threads) thread.join();
    Log::RemoveThreadedHook(hook);
    // The hooks hear 8 * 100 = 800 errors; the sinks also get one echo for each, 1600 in all.
    EXPECT_EQ(capture.Messages().size(), static_cast<size_t>(kThreads * 100));
    EXPECT_EQ(sink.Messages().size(), static_cast<size_t>(kThreads * 100 * 2));
}

TEST(LogThreaded, SwitchFlippedWhileThreadsWrite) {
    LogCapture capture(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 300; ++i) Log::Error("x");
        });
    }
    for (int i = 0; i < 100; ++i) Log::SetEnabled(i % 2 == 0);
    for (auto& thread : threads) thread.join();
    // The loop ends on i = 99, which switches the log off, and this test has no LogTest fixture to
    // restore it.
    Log::SetEnabled(true);
    // However the switch moved, the hooks heard everything.
    EXPECT_EQ(capture.Count(LogType::Error), 4u * 300u);
}

}  // namespace
