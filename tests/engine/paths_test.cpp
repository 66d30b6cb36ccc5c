/*
 * Checks how Paths confines a relative name to a root folder and how it picks its home and data
 * folders. The confinement cases run as one parameterised test, each over a fresh temp tree whose
 * symlinks lead inside the root, to a sibling folder and to the top of the file system. The folder
 * choices depend on the environment, which ScopedEnv changes for one block and then restores.
 * Chosen roots are held for the whole process, so the tests that touch them call Paths::Reset
 * first and last.
 */
#include "engine/paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using engine::Paths;
using testing_support::TempDir;

struct ResolveCase {
    const char* name;
    const char* relative;
    bool allowed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class PathsResolve : public ::testing::TestWithParam<ResolveCase> {
protected:
    PathsResolve() {
        root = temp / "root";
        temp.WriteFile("root/a/b.json", "{}");
        // The name root2 begins with root, so a check that only compared string prefixes would
        // take this folder for part of the root.
        temp.WriteFile("root2/steal.json", "{}");
        // A link can only be made in a folder that exists, so the files above are written first.
        std::filesystem::create_symlink(temp / "root2", root / "sibling");
        std::filesystem::create_symlink(root / "a", root / "inner");
        std::filesystem::create_symlink("/", root / "top");
    }
    TempDir temp;
    std::filesystem::path root;
};

TEST_P(PathsResolve, StaysInsideTheRoot) {
    const ResolveCase& c = GetParam();
    const auto resolved = Paths::ResolveUnder(root, c.relative);
    EXPECT_EQ(resolved.Ok(), c.allowed) << c.relative << ": " << resolved.error;
    if (resolved.Ok()) {
        // The temp folder may itself be reached through a link, so the root is resolved before it
        // is compared with a resolved path.
        const auto canonicalRoot = std::filesystem::weakly_canonical(root);
        // Works on the text alone: from /t/root, the path /t/root2/steal.json would give
        // ../root2/steal.json, whose first part shows the escape.
        const auto rel = resolved.path.lexically_relative(canonicalRoot);
        EXPECT_FALSE(rel.empty());
        EXPECT_NE(rel.begin()->string(), "..");
    } else {
        EXPECT_TRUE(resolved.path.empty());
        EXPECT_FALSE(resolved.error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathsResolve,
    ::testing::Values(ResolveCase{"PlainFile", "a/b.json", true}, ResolveCase{"NotYetExisting", "new/file.json", true},
                      ResolveCase{"DotPartsInside", "./a/./b.json", true},
                      ResolveCase{"LinkInsideRoot", "inner/b.json", true}, ResolveCase{"Empty", "", false},
                      ResolveCase{"RootItself", ".", false}, ResolveCase{"Absolute", "/etc/passwd", false},
                      ResolveCase{"ParentAtStart", "../root2/steal.json", false},
                      ResolveCase{"ParentInMiddle", "a/../b.json", false}, ResolveCase{"ParentAtEnd", "a/..", false},
                      ResolveCase{"LinkToSiblingWithSamePrefix", "sibling/steal.json", false},
                      ResolveCase{"LinkToFileSystemRoot", "top/etc/passwd", false}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST(Paths, NulCharacterIsRefused) {
    TempDir temp;
    // The explicit length keeps all ten characters; without it the string would end at the NUL and
    // be just "a".
    const std::string name("a\0/../../x", 10);
    EXPECT_FALSE(Paths::ResolveUnder(temp.Path(), name).Ok());
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because the setenv or unsetenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set at all, which differs from being set to
        // an empty string.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, HomeRootFollowsXdgThenHome) {
    Paths::Reset();
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/skier");
        EXPECT_EQ(Paths::DefaultHomeRoot(), std::filesystem::path("/xdg/data/fiveshot"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/skier");
        EXPECT_EQ(Paths::DefaultHomeRoot(), std::filesystem::path("/home/skier/.local/share/fiveshot"));
        // With no home root set since the Reset, HomeRoot gives the same answer as the default.
        EXPECT_EQ(Paths::HomeRoot(), std::filesystem::path("/home/skier/.local/share/fiveshot"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/skier");
        EXPECT_EQ(Paths::DefaultHomeRoot(), std::filesystem::path("/home/skier/.local/share/fiveshot"));
    }
    Paths::Reset();
}

TEST(Paths, DataRootFromEnvironmentUnlessSet) {
    Paths::Reset();
    {
        ScopedEnv data("FIVESHOT_DATA", "/shipped/data");
        EXPECT_EQ(Paths::DataRoot(), std::filesystem::path("/shipped/data"));
        Paths::SetDataRoot("/from/flag");
        EXPECT_EQ(Paths::DataRoot(), std::filesystem::path("/from/flag"));
        Paths::SetHomeRoot("/home/flag");
        EXPECT_EQ(Paths::HomeRoot(), std::filesystem::path("/home/flag"));
        Paths::Reset();
        // The variable is still set in this block, so dropping the explicit root brings its value
        // back.
        EXPECT_EQ(Paths::DataRoot(), std::filesystem::path("/shipped/data"));
    }
    Paths::Reset();
}

}  // namespace
