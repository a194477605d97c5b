/*
 * Checks install_folder, which picks a base folder through an injected environment lookup and
 * appends KORVEN. The table shows the order: LOCALAPPDATA, then an absolute XDG_DATA_HOME, then
 * HOME with .local/share, then TMPDIR, then /tmp. An empty value counts as unset.
 */
#include "launcher/install_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace korven::launcher {
namespace {

struct FolderCase {
    std::string description;
    std::map<std::string, std::string> environment;
    std::string install_folder;
};

class InstallFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(InstallFolderTest, FollowsTheEnvironment) {
    const FolderCase& folder = GetParam();
    // Names absent from the case's map give nullptr, as getenv does for unset variables; the
    // returned c_str stays valid because the map lives in the test parameter.
    EnvironmentLookup environment = [&](const char* name) -> const char* {
        auto found = folder.environment.find(name);
        return found == folder.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(install_folder(environment).string(), folder.install_folder) << folder.description;
}

// For example, XDG_DATA_HOME "xdg" is relative and skipped, so HOME /home/p yields
// /home/p/.local/share/KORVEN.
INSTANTIATE_TEST_SUITE_P(
    Environments, InstallFolderTest,
    ::testing::Values(
        FolderCase{
            "LOCALAPPDATA wins",
            {{"LOCALAPPDATA", "/data/local"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
            "/data/local/KORVEN"},
        FolderCase{"an empty LOCALAPPDATA counts as unset",
                   {{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", "/xdg"}},
                   "/xdg/KORVEN"},
        FolderCase{"XDG_DATA_HOME before HOME",
                   {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
                   "/xdg/KORVEN"},
        FolderCase{"a relative XDG_DATA_HOME is ignored",
                   {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}},
                   "/home/p/.local/share/KORVEN"},
        FolderCase{"an empty XDG_DATA_HOME is ignored",
                   {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                   "/home/p/.local/share/KORVEN"},
        FolderCase{"the temporary folder comes last", {{"TMPDIR", "/scratch"}}, "/scratch/KORVEN"},
        FolderCase{"an empty HOME counts as unset",
                   {{"HOME", ""}, {"TMPDIR", "/scratch"}},
                   "/scratch/KORVEN"},
        FolderCase{"nothing set at all", {}, "/tmp/KORVEN"}));

}  // namespace
}  // namespace korven::launcher
