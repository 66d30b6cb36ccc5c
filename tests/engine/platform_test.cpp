/*
 * Checks the desktop versions of the platform services, the fake platform that tests install in
 * their place, and PlatformOp, through which asynchronous answers arrive. Link opening runs a
 * small script in place of the real opener and reads back the arguments it was given, while the
 * device id tests work over temp home folders. The current platform is shared by the process, so
 * whoever replaces it has to put the earlier one back. An operation may be finished when it is
 * returned or be completed later on another thread, and its continuation runs in either case.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/paths.h"
#include "engine/platform/desktop_device_info.h"
#include "engine/platform/desktop_link_opener.h"
#include "engine/runtime.h"
#include "fiveshot_version.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::LinkOpener;
using engine::LogType;
using engine::PlatformOp;
using testing_support::LogCapture;
using testing_support::TempDir;

TEST(LinkOpener, AcceptsOnlyWebAddresses) {
    struct Case {
        // A std::string and not a char pointer, so a case can carry a NUL. The one built with
        // length 21 holds the 20 characters of the address and then the NUL.
        std::string url;
        bool accepted;
    };
    // The accepted cases show that the scheme may be in upper or lower case and that something
    // must follow the two slashes as host. Blanks, a newline and a NUL lead to refusal even when
    // the rest is a good address.
    const Case cases[] = {
        {"https://example.com/store?id=1", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path", true},
        {"hTTp://x", true},
        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"market://details?id=game", false},
        {"httpsx://example.com", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {std::string("https://example.com/\0x", 21), false},
        {"example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkOpener::IsWebUrl(c.url), c.accepted) << '"' << c.url << '"';
    }
}

// Reads what the stand-in opener program wrote, waiting (boundedly) for the child
// process to finish writing.
std::string WaitForFile(const std::filesystem::path& file) {
    // Waits at most 1000 times 10 ms, about ten seconds. If the file never appears the stream
    // fails to open and the result is empty, so the caller's comparison fails and the test does
    // not hang.
    for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopLinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in for xdg-open that writes its argument count and first argument.
        program_ = dir_ / "opener.sh";
        out_ = dir_ / "args.txt";
        // The script writes to a .tmp name and then renames it within the same folder. WaitForFile
        // only looks for existence, so without the rename it could read a file that is half
        // written.
        dir_.WriteFile("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out_.string() + ".tmp\" && mv \"" +
                                        out_.string() + ".tmp\" \"" + out_.string() + "\"\n");
        // A freshly written file is not normally executable, and the opener starts it directly as
        // a program.
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    }

    TempDir dir_;
    std::filesystem::path program_;
    std::filesystem::path out_;
};

TEST_F(DesktopLinkOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    engine::DesktopLinkOpener opener(program_.string());
    // Holds characters that a shell would act on: $(...), backquotes, a semicolon and a pipe.
    // ${IFS} takes the place of a blank, since a real one would make the address be refused. If a
    // shell ever read it, the touch would leave the file checked for below.
    const std::string url = "https://example.com/a?x=1&y=$(touch${IFS}" + (dir_ / "pwned").string() + ");z`id`|id";
    ASSERT_TRUE(opener.OpenUrl(url));
    // The first line is the argument count and the second the argument, so the address arrived
    // whole and unchanged.
    EXPECT_EQ(WaitForFile(out_), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(DesktopLinkOpenerTest, RefusesOtherSchemesWithoutStartingAnything) {
    LogCapture capture(true);
    engine::DesktopLinkOpener opener(program_.string());
    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
    // Handed on to a program, this would look like an option and not like an address.
    EXPECT_FALSE(opener.OpenUrl("--help"));
    EXPECT_EQ(capture.Count(LogType::Warning), 2u);
    // Something that does start proves the program would have written by now.
    ASSERT_TRUE(opener.OpenUrl("https://example.com"));
    EXPECT_EQ(WaitForFile(out_), "1\nhttps://example.com\n");
}

TEST_F(DesktopLinkOpenerTest, MissingProgramIsAnErrorNotACrash) {
    LogCapture capture(true);
    engine::DesktopLinkOpener opener((dir_ / "no-such-opener").string());
    // The failure to start has to be known before OpenUrl returns, because the result and the
    // logged error are both checked at once.
    EXPECT_FALSE(opener.OpenUrl("https://example.com"));
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
}

// Exactly 32 hex digits in lower case; upper case or a trailing newline fails.
bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DesktopDeviceInfo, IdIsMadeOnceAndReadBackFromTheHomeFolder) {
    TempDir home;
    std::string first;
    {
        // The block ends this object before the next one is made, so the id can only come back
        // from the file.
        engine::DesktopDeviceInfo device(home.Path(), "1.2.3");
        first = device.UniqueDeviceId();
        EXPECT_TRUE(IsHexId(first)) << first;
        EXPECT_EQ(device.UniqueDeviceId(), first);
        EXPECT_TRUE(std::filesystem::exists(device.IdFile()));
    }
    // A later run over the same home reads the same id.
    engine::DesktopDeviceInfo again(home.Path(), "1.2.3");
    EXPECT_EQ(again.UniqueDeviceId(), first);

    TempDir otherHome;
    engine::DesktopDeviceInfo other(otherHome.Path(), "1.2.3");
    // The machine and the version are the same here and only the home differs, so the id belongs
    // to the home folder.
    EXPECT_NE(other.UniqueDeviceId(), first);
}

TEST(DesktopDeviceInfo, DamagedFileIsReplacedByAFreshStoredId) {
    TempDir home;
    // The same file name under which the id is stored, so the device finds text there that is no
    // id.
    home.WriteFile("device_id", "not an id\n");
    LogCapture capture(true);
    engine::DesktopDeviceInfo device(home.Path(), "1.2.3");
    const std::string id = device.UniqueDeviceId();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    // A second object over the same home gets the same id, which proves that the replacement was
    // written to disk and not only kept in memory.
    EXPECT_EQ(engine::DesktopDeviceInfo(home.Path(), "1.2.3").UniqueDeviceId(), id);
}

TEST(DesktopDeviceInfo, UnwritableHomeStillGivesOneIdForTheRun) {
    TempDir dir;
    // The home "folder" is a file, so nothing can be stored under it.
    const auto home = dir.WriteFile("home-is-a-file", "x");
    LogCapture capture(true);
    engine::DesktopDeviceInfo device(home, "1.2.3");
    const std::string id = device.UniqueDeviceId();
    EXPECT_TRUE(IsHexId(id));
    // Nothing could be stored, so this answer has to come from memory; a fresh id for each call
    // would differ.
    EXPECT_EQ(device.UniqueDeviceId(), id);
    // One warning for both calls: the second neither tries in vain again nor repeats the message.
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
}

TEST(DesktopDeviceInfo, WithoutAHomeOfItsOwnFollowsTheEngineHomeRoot) {
    TempDir first;
    TempDir second;
    // An empty home makes the device ask Paths for the home root at each call and not once at
    // construction, so it follows the changes made below.
    engine::DesktopDeviceInfo device({}, "1.2.3");
    engine::Paths::SetHomeRoot(first.Path());
    const std::string a = device.UniqueDeviceId();
    EXPECT_TRUE(std::filesystem::exists(first / "device_id"));
    engine::Paths::SetHomeRoot(second.Path());
    const std::string b = device.UniqueDeviceId();
    engine::Paths::SetHomeRoot(first.Path());
    // Back at the first home the first id has to return, so an id remembered from the second home
    // must not be used here.
    const std::string again = device.UniqueDeviceId();
    // Comes before the temp folders are removed, so that no later test is left with a home root
    // that no longer exists.
    engine::Paths::Reset();
    EXPECT_NE(a, b);
    EXPECT_EQ(again, a);
}

TEST(DesktopPlatform, ServicesAnswerAsADesktopWithoutPhoneServices) {
    TempDir home;
    LogCapture capture(true);
    // The empty second field leaves the version open, and AppVersion then answers with the one
    // built in.
    auto platform = engine::Platform::MakeDesktop({home.Path(), {}, "xdg-open"});

    EXPECT_EQ(platform->deviceInfo->Kind(), engine::PlatformKind::Desktop);
    EXPECT_EQ(platform->deviceInfo->KindName(), "Desktop");
    EXPECT_EQ(platform->deviceInfo->AppVersion(), FIVESHOT_VERSION);

    // Sign-in fails at once, so the game can start its load without waiting.
    const auto signIn = platform->gameSignIn->Authenticate();
    // An ASSERT, so that the result is not read from an operation that has not finished.
    ASSERT_TRUE(signIn->IsDone());
    EXPECT_FALSE(signIn->Result().success);
    EXPECT_EQ(platform->gameSignIn->ServerAuthCode(), "");

    const auto dependencies = platform->cloudSdk->CheckAndFixDependencies();
    ASSERT_TRUE(dependencies->IsDone());
    EXPECT_EQ(dependencies->Result(), engine::DependencyStatus::Available);
    const auto cloudSignIn = platform->cloudSdk->SignInWithGameServiceCredential("code");
    ASSERT_TRUE(cloudSignIn->IsDone());
    EXPECT_EQ(cloudSignIn->Result().status, engine::CloudTaskStatus::Faulted);

    platform->cloudSdk->LogEvent("PlayPM");
    EXPECT_TRUE(capture.Contains(LogType::Log, "PlayPM"));

    // No tracking prompt: the status stays undetermined and no answer ever comes.
    int answers = 0;
    // Added before the request, so that even an answer given during Request would be counted.
    platform->trackingPrompt->completed.AddListener([&](engine::TrackingStatus) { ++answers; });
    platform->trackingPrompt->Request();
    EXPECT_EQ(platform->trackingPrompt->Status(), engine::TrackingStatus::NOT_DETERMINED);
    EXPECT_EQ(answers, 0);

    const auto review = platform->reviewPrompt->RequestReviewFlow();
    ASSERT_TRUE(review->IsDone());
    EXPECT_FALSE(review->Result().Ok());

    bool initialised = false;
    // The callback has to run within Init, as the flag is checked right after it, and
    // IsInitialized must already be true by then.
    platform->socialSdk->Init([&] { initialised = platform->socialSdk->IsInitialized(); });
    EXPECT_TRUE(initialised);
}

TEST(PlatformCurrent, FakePlatformIsInstalledAndThePreviousOneComesBack) {
    TempDir home;
    auto desktop = engine::Platform::MakeDesktop({home.Path(), "9.9.9", "xdg-open"});
    // Ownership moves to SetCurrent on the next line, so the plain pointer is kept to recognise
    // the object later.
    engine::Platform* desktopRaw = desktop.get();
    // SetCurrent hands back the platform it replaces, which is held here until the end of the
    // test.
    auto before = engine::Platform::SetCurrent(std::move(desktop));
    {
        // Installs itself when built and puts the earlier platform back when the block ends.
        testing_support::FakePlatform fake;
        EXPECT_EQ(engine::Platform::Current().deviceInfo.get(), &fake.deviceInfo());
        // KindName follows the field at the time of the call, so a test may change the kind after
        // the fake is installed.
        fake.deviceInfo().kind = engine::PlatformKind::Android;
        EXPECT_EQ(engine::Platform::Current().deviceInfo->KindName(), "Android");
    }
    // Compares addresses: the very same object has to be back, not an equal one.
    EXPECT_EQ(&engine::Platform::Current(), desktopRaw);
    EXPECT_EQ(engine::Platform::Current().deviceInfo->AppVersion(), "9.9.9");
    // Without this, later tests in the process would run on the platform made here, whose home
    // folder is about to go.
    engine::Platform::SetCurrent(std::move(before));
}

TEST(FakePlatform, TrackingAnswerUpdatesStatusAndNotifies) {
    testing_support::FakePlatform fake;
    std::vector<engine::TrackingStatus> answers;
    engine::Platform::Current().trackingPrompt->completed.AddListener(
        [&](engine::TrackingStatus s) { answers.push_back(s); });
    engine::Platform::Current().trackingPrompt->Request();
    // The fake only counts the request; the answer comes when the test calls Answer, so the state
    // in between can be tested as well.
    EXPECT_EQ(fake.trackingPrompt().requestCalls, 1);
    fake.trackingPrompt().Answer(engine::TrackingStatus::AUTHORIZED);
    EXPECT_EQ(engine::Platform::Current().trackingPrompt->Status(), engine::TrackingStatus::AUTHORIZED);
    EXPECT_EQ(answers, std::vector<engine::TrackingStatus>{engine::TrackingStatus::AUTHORIZED});
}

TEST(TrackingStatus, NamesAndNumbers) {
    struct Case {
        engine::TrackingStatus status;
        int number;
        const char* name;
    };
    const Case cases[] = {{engine::TrackingStatus::NOT_DETERMINED, 0, "NOT_DETERMINED"},
                          {engine::TrackingStatus::RESTRICTED, 1, "RESTRICTED"},
                          {engine::TrackingStatus::DENIED, 2, "DENIED"},
                          {engine::TrackingStatus::AUTHORIZED, 3, "AUTHORIZED"}};
    for (const Case& c : cases) {
        // Reordering or renumbering the enum fails here.
        EXPECT_EQ(static_cast<int>(c.status), c.number);
        EXPECT_STREQ(engine::TrackingStatusName(c.status), c.name);
    }
}

TEST(PlatformOp, ContinuationsRunOnceWhetherAddedBeforeOrAfterCompletion) {
    auto op = PlatformOp<int>::Pending();
    std::vector<int> seen;
    // The operation is still open, so this is kept and runs when Complete is called, adding 7.
    op->Then([&](const int& v) { seen.push_back(v); });
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(op->Complete(7));
    // The first value stays: the result is still 7 below, and the stored continuation does not run
    // a second time.
    EXPECT_FALSE(op->Complete(8)) << "a second completion must be ignored";
    // The operation is already done, so this runs at once with the stored value and adds 7 * 10 =
    // 70.
    op->Then([&](const int& v) { seen.push_back(v * 10); });
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Result(), 7);
    EXPECT_EQ(seen, (std::vector<int>{7, 70}));
}

TEST(PlatformOpThreaded, CloudSignInCompletesOnAWorkerThread) {
    testing_support::FakePlatform fake;
    auto op = engine::Platform::Current().cloudSdk->SignInWithGameServiceCredential("auth-code");
    // The fake records the code it was given and leaves the operation open until the test
    // completes it.
    EXPECT_EQ(fake.cloudSdk().signInAuthCodes, std::vector<std::string>{"auth-code"});
    ASSERT_FALSE(op->IsDone());

    std::thread::id completedOn;
    std::string handedOver;
    // Runs on the thread that completes the operation, not on the one that adds it here, so real
    // callers must not assume that they are back on their own thread.
    op->Then([&](const engine::CloudSignInResult& r) {
        completedOn = std::this_thread::get_id();
        handedOver = r.userId;
    });
    // Another thread polls while the worker completes, as the frame loop would.
    std::thread poller([op] {
        while (!op->IsDone()) std::this_thread::yield();
    });
    fake.cloudSdk().CompleteSignInOnWorkerThread({engine::CloudTaskStatus::Completed, "cloud-user", {}});
    // Returns only once the poller has seen the operation done. It is also required because
    // destroying a std::thread that was not joined ends the program.
    poller.join();
    EXPECT_NE(completedOn, std::this_thread::get_id());
    EXPECT_EQ(handedOver, "cloud-user");
    EXPECT_EQ(op->Result().status, engine::CloudTaskStatus::Completed);
}

TEST(AppLifetime, QuitIsRecordedAndReachesTheFrameLoop) {
    // The lifetime is given no runtime, yet the one alive here has to see the request.
    engine::Runtime runtime;
    engine::AppLifetime lifetime;
    EXPECT_FALSE(lifetime.QuitRequested());
    lifetime.Quit();
    EXPECT_TRUE(lifetime.QuitRequested());
    EXPECT_TRUE(runtime.quitRequested());
}

}  // namespace
