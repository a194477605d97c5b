/*
 * Checks how a launcher failure is shown. report_failure writes "KORVEN: " with the message and a
 * "Press ENTER to close." line to an error stream, then reads one line of input. fill_message puts
 * the underlying failure into a message constant's text, and fail does both on the process's own
 * streams and exits with status 1. The report helper runs report_failure on memory streams so the
 * written text and the unread input can both be compared.
 */
#include "launcher/fail.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdio>
#include <string>

namespace korven::launcher {
namespace {

// A stream over `text` to read from.
std::FILE* input_from(std::string& text) {
    // The stream reads text's own buffer, so text must outlive it; in report the by-value
    // input_text lives until the stream is closed.
    return ::fmemopen(text.data(), text.size(), "r");
}

std::string rest_of(std::FILE* input) {
    std::string rest;
    for (int c = std::fgetc(input); c != EOF; c = std::fgetc(input))
        rest += static_cast<char>(c);
    return rest;
}

struct Report {
    std::string errors;
    std::string unread_input;
};

Report report(std::string_view message, std::string input_text) {
    char* written = nullptr;
    size_t size = 0;
    // written and size are only filled in on flush or close, which is why errors is closed before
    // they are read; the caller frees the buffer.
    std::FILE* errors = ::open_memstream(&written, &size);
    std::FILE* input = input_from(input_text);
    report_failure(message, errors, input);
    std::fclose(errors);
    Report result{std::string(written, size), rest_of(input)};
    std::fclose(input);
    std::free(written);
    return result;
}

TEST(FailTest, WritesTwoLinesAndWaitsForOneLine) {
    Report result =
        report("cannot create runtime directory: mkdir /x: Permission denied", "\nQUIT\n");
    EXPECT_EQ(result.errors,
              "KORVEN: cannot create runtime directory: mkdir /x: Permission denied\n"
              "Press ENTER to close.\n");
    EXPECT_EQ(result.unread_input, "QUIT\n") << "exactly one line is read";
}

TEST(FailTest, ClosedInputEndsTheWait) {
    Report result = report("cannot unpack embedded game: x", "");
    EXPECT_EQ(result.errors, "KORVEN: cannot unpack embedded game: x\nPress ENTER to close.\n");
}

TEST(FailTest, LineWithoutAnEndStillEndsTheWaitAtTheEndOfInput) {
    // With no line feed, the read runs to end of input and nothing stays unread.
    Report result = report("m", "typed but never entered");
    EXPECT_EQ(result.unread_input, "");
}

TEST(FailTest, MessagesFillInTheUnderlyingFailure) {
    EXPECT_EQ(fill_message(CANNOT_READ_PAYLOAD, "empty"),
              "cannot read embedded game payload: empty");
    EXPECT_EQ(fill_message(CANNOT_CREATE_FOLDER, "mkdir /a: Not a directory"),
              "cannot create runtime directory: mkdir /a: Not a directory");
    EXPECT_EQ(fill_message(CANNOT_UNPACK, "unsafe embedded path: ../evil.txt"),
              "cannot unpack embedded game: unsafe embedded path: ../evil.txt");
    // The detail is copied literally, so a format-looking sequence such as %v passes through.
    EXPECT_EQ(fill_message(CANNOT_FINALIZE, "%v stays"),
              "cannot finalize embedded runtime: %v stays");
}

TEST(FailDeathTest, ExitsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Standard input is reopened on /dev/null so the one-line read meets end of input at once; the
    // last argument is a regular expression matched against the child's standard error.
    EXPECT_EXIT(
        {
            // No one is at the keyboard: the wait ends as the input does.
            if (std::freopen("/dev/null", "r", stdin) == nullptr) std::abort();
            fail(CANNOT_FINALIZE, "write /x/.bundle-version: No space left on device");
        },
        ::testing::ExitedWithCode(1),
        "KORVEN: cannot finalize embedded runtime: write /x/.bundle-version: No space left on "
        "device\nPress ENTER to close.\n");
}

}  // namespace
}  // namespace korven::launcher
