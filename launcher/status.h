#pragma once

#include <string>
#include <utility>

namespace korven::launcher {

// The outcome of a launcher step: success, or a failure with the message text that the
// launcher's fatal report shows after its own words.
class [[nodiscard]] Status {
  public:
    static Status success() { return Status(); }
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    const std::string& message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    std::string message_;
};

}  // namespace korven::launcher
