#pragma once

#include <stdexcept>
#include <string>

namespace korven::content {

// Broken content ends start-up; nothing inside the engine catches these.
class ContentLoadError : public std::invalid_argument {
  public:
    explicit ContentLoadError(const std::string& message) : std::invalid_argument(message) {}
};

class ContentValidationError : public std::invalid_argument {
  public:
    explicit ContentValidationError(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace korven::content
