/*
 * Reads the screensaver's command line into a ScrCommand. The first argument gives the option's
 * letter and perhaps a window's number after a colon; otherwise the second may give the number.
 * Errors come back as kBad with a message, which the caller shows with the usage text.
 */
#include "programs/windows/scr_arguments.h"

#include <charconv>
#include <utility>

namespace programs {

namespace {

// A window's number: decimal digits, nothing else, not 0.
bool ParseWindow(std::string_view text, uintptr_t& window) {
  if (text.empty()) return false;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not a digit, so "12x" is refused by the test
  // of `end`; a number beyond 64 bits sets `error`.
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return false;
  window = static_cast<uintptr_t>(value);
  // Where uintptr_t has 32 bits, 4294967297 would be cut to 1; comparing with the full value
  // refuses it.
  return static_cast<uint64_t>(window) == value;
}

ScrCommand Bad(std::string problem) {
  return {ScrCommand::kBad, 0, std::move(problem)};
}

}  // namespace

ScrCommand ParseScrArguments(const std::vector<std::string_view>& args) {
  if (args.empty()) return {};
  const std::string_view first = args[0];
  if (first.size() < 2 || (first[0] != '/' && first[0] != '-'))
    return Bad("unknown argument '" + std::string(first) + "'");
  char letter = first[1];
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  std::string_view rest = first.substr(2);
  if (!rest.empty() && rest[0] != ':') return Bad("unknown option '" + std::string(first) + "'");
  if (!rest.empty()) rest.remove_prefix(1);
  // The window's number after a colon, or as the next argument.
  size_t used = 1;
  std::string_view number = rest;
  // Only a bare "/p" or "/c" takes the next argument: "/p 12" uses two, while "/p:12 34" uses one
  // and ends as too many arguments.
  if (first.size() == 2 && args.size() > 1) {
    number = args[1];
    used = 2;
  }
  ScrCommand command;
  switch (letter) {
    case 's':
      if (first.size() != 2 || args.size() != 1) return Bad("/s takes no more arguments");
      command.mode = ScrCommand::kFullScreen;
      return command;
    case 'p':
      command.mode = ScrCommand::kPreview;
      if (!ParseWindow(number, command.window))
        return Bad("/p needs the number of the preview's window");
      break;
    case 'c':
      command.mode = ScrCommand::kConfigure;
      // An empty number, from "/c" or "/c:", leaves the window 0, no owner; a written 0 is
      // refused.
      if (!number.empty() && !ParseWindow(number, command.window))
        return Bad("/c takes the number of its owner's window");
      break;
    default:
      return Bad("unknown option '" + std::string(first) + "'");
  }
  if (args.size() > used) return Bad("too many arguments");
  return command;
}

}  // namespace programs
