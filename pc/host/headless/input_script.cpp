#include "pc/host/headless/input_script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "pc/host/pc_keys.h"
#include "pc/text/text_fields.h"

namespace pc {

namespace {

constexpr std::int64_t kMaxTimeMs = std::int64_t{1} << 40;  // some 35 years

bool parse_button(std::string_view word, int& button) {
  if (word == "left")
    button = 0;
  else if (word == "right")
    button = 1;
  else if (word == "middle")
    button = 2;
  else
    return false;
  return true;
}

// A key: a character or a key name, after any of Shift+, Ctrl+ and Alt+ for the keys held
// with it. Returns the fault, or an empty string.
std::string parse_key(std::string_view word, ScriptEvent& event) {
  bool shift = false, ctrl = false, alt = false;
  std::string_view name = word;
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, held] :
         {std::pair<std::string_view, bool*>{"shift+", &shift}, {"ctrl+", &ctrl}, {"alt+", &alt}}) {
      if (name.size() > prefix.size() && same_name(name.substr(0, prefix.size()), prefix)) {
        *held = found = true;
        name.remove_prefix(prefix.size());
      }
    }
  }
  const PcKey* key = nullptr;
  if (name.size() == 1) {
    key = find_key_for_character(name[0]);
    if (!key) return "no key gives '" + shown(name) + "'";
    // A character that only Shift gives, such as 'A' or '#', comes with Shift held.
    const auto c = static_cast<std::uint8_t>(name[0]);
    shift = shift || (c == key->shifted && c != key->normal);
  } else {
    // Words end at spaces, so '_' stands for the space in names such as "Keypad 7".
    std::string spaced(name);
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    key = find_key(spaced);
    if (!key) return "unknown key '" + shown(word) + "'";
  }
  event.scan_code = key_scan_code(*key, shift, ctrl, alt);
  event.character = key_character(*key, shift, false, ctrl, alt);
  return "";
}

using Arguments = std::vector<std::string_view>;

std::string parse_move(const Arguments& a, ScriptEvent& event) {
  if (!parse_number(a[0], event.x) || !parse_number(a[1], event.y) || event.x < -32768 ||
      event.x > 32767 || event.y < -32768 || event.y > 32767)
    return "bad position '" + shown(a[0]) + " " + shown(a[1]) + "'";
  return "";
}

std::string parse_button_argument(const Arguments& a, ScriptEvent& event) {
  if (!parse_button(a[0], event.button))
    return "unknown button '" + shown(a[0]) + "'; left, right or middle";
  return "";
}

std::string parse_key_argument(const Arguments& a, ScriptEvent& event) {
  return parse_key(a[0], event);
}

std::string parse_path(const Arguments& a, ScriptEvent& event) {
  event.path = std::string(a[0]);
  return "";
}

std::string parse_nothing(const Arguments&, ScriptEvent&) {
  return "";
}

}  // namespace

struct ScriptCommand {
  std::string_view name;
  std::size_t arguments;
  std::string_view takes;  // what a line with another count of arguments is told
  // Reads the arguments into the event; returns the fault, or an empty string.
  std::string (*parse)(const std::vector<std::string_view>& arguments, ScriptEvent& event);
  // Plays the event; false when it ends the run.
  bool (*play)(const ScriptEvent& event, ScriptPlayer& player);
};

namespace {

constexpr ScriptCommand kCommands[] = {
    {"move", 2, "x and y in pixels", parse_move,
     [](const ScriptEvent& e, ScriptPlayer& p) {
       p.input(InputEvent::move_to(e.x, e.y, kScriptScreenWidth, kScriptScreenHeight));
       return true;
     }},
    {"press", 1, "left, right or middle", parse_button_argument,
     [](const ScriptEvent& e, ScriptPlayer& p) {
       p.input(InputEvent::button_change(InputEvent::Kind::press, e.button));
       return true;
     }},
    {"release", 1, "left, right or middle", parse_button_argument,
     [](const ScriptEvent& e, ScriptPlayer& p) {
       p.input(InputEvent::button_change(InputEvent::Kind::release, e.button));
       return true;
     }},
    {"key", 1, "a character or a key name", parse_key_argument,
     [](const ScriptEvent& e, ScriptPlayer& p) {
       p.input(InputEvent::key_struck(e.scan_code, e.character));
       return true;
     }},
    {"screenshot", 1, "a file name", parse_path,
     [](const ScriptEvent& e, ScriptPlayer& p) {
       p.screenshot(e.path);
       return true;
     }},
    {"quit", 0, "nothing", parse_nothing,
     [](const ScriptEvent&, ScriptPlayer& p) {
       p.input(InputEvent::quit_request());
       return false;
     }},
};

// One line's event after its time. Returns the fault, or an empty string.
std::string parse_event(const std::vector<std::string_view>& words, ScriptEvent& event) {
  const std::string_view name = words[1];
  for (const ScriptCommand& command : kCommands) {
    if (name != command.name) continue;
    const Arguments arguments(words.begin() + 2, words.end());
    if (arguments.size() != command.arguments)
      return std::string("'").append(shown(name)).append("' takes ").append(command.takes);
    event.command = &command;
    return command.parse(arguments, event);
  }
  return "unknown command '" + shown(name) + "'";
}

}  // namespace

bool ScriptEvent::is(std::string_view name) const {
  return command && command->name == name;
}

bool ScriptEvent::play(ScriptPlayer& player) const {
  return command->play(*this, player);
}

ScriptLines::ScriptLines(std::string_view source) : source_(shown(source)) {}

std::string ScriptLines::where() const {
  return source_ + ":" + std::to_string(line_number_) + ": ";
}

std::string ScriptLines::too_long() {
  ++line_number_;
  return where() + "a line longer than " + std::to_string(kLongestScriptLine) + " bytes";
}

bool ScriptLines::read(std::string_view line, ScriptEvent& event, bool& has_event,
                       std::string& fault) {
  ++line_number_;
  has_event = false;
  std::vector<std::string_view> words = split_words(line);
  // A word that starts with '#' begins a comment, to the end of the line.
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i][0] == '#') words.resize(i);
  if (words.empty()) return true;
  std::int64_t ms = 0;
  if (!parse_number(words[0], ms) || ms < 0 || ms > kMaxTimeMs) {
    fault = where() + "bad time '" + shown(words[0]) + "'; milliseconds from the start";
    return false;
  }
  if (ms < last_ms_) {
    fault =
        where() + "time " + std::to_string(ms) + " goes back before " + std::to_string(last_ms_);
    return false;
  }
  if (words.size() < 2) {
    fault = where() + "a time needs a command after it";
    return false;
  }
  event = ScriptEvent{};
  event.time_ns = ms * 1'000'000;
  if (std::string wrong = parse_event(words, event); !wrong.empty()) {
    fault = where() + wrong;
    return false;
  }
  last_ms_ = ms;
  has_event = true;
  return true;
}

bool parse_input_script(std::string_view text, std::string_view source, InputScript& out,
                        std::string& error) {
  out = {};
  ScriptLines lines(source);
  std::string_view line;
  while (next_line(text, line)) {
    if (line.size() > kLongestScriptLine) {
      error = lines.too_long();
      return false;
    }
    ScriptEvent event;
    bool has_event = false;
    if (!lines.read(line, event, has_event, error)) return false;
    if (has_event) out.events.push_back(std::move(event));
  }
  return true;
}

namespace {

// Reads the next event off `stream`: false at the end, or with `fault` on a wrong line or a
// failed read. Each line read is also written to `copy`, when there is one.
bool next_event(LineStream& stream, ScriptLines& lines, const std::string& name, ScriptEvent& event,
                std::string& fault, std::FILE* copy = nullptr) {
  for (;;) {
    std::string_view line;
    switch (stream.next(line)) {
      case LineStream::Result::end:
        return false;
      case LineStream::Result::too_long:
        fault = lines.too_long();
        return false;
      case LineStream::Result::failed:
        fault = name + ": " + std::strerror(stream.error());
        return false;
      case LineStream::Result::line:
        break;
    }
    if (copy) {
      std::fwrite(line.data(), 1, line.size(), copy);
      std::fputc('\n', copy);
    }
    bool has_event = false;
    if (!lines.read(line, event, has_event, fault)) return false;
    if (has_event) return true;
  }
}

}  // namespace

std::unique_ptr<ScriptFile> ScriptFile::open(const std::string& path, std::string& error) {
  const std::string name = shown(path);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = name + ": " + std::strerror(errno);
    return nullptr;
  }
  // A pipe or a device cannot be read a second time: what the first reading checks is
  // kept in a temporary file of the system's, to be played from there.
  struct stat st {};
  std::FILE* kept = nullptr;
  std::string fault;
  if (fstat(fileno(file), &st) == 0 && !S_ISREG(st.st_mode) && !(kept = std::tmpfile()))
    fault = name + ": the script cannot be kept to be played (" + std::strerror(errno) + ")";
  LineStream stream(file, kLongestScriptLine);
  ScriptLines lines(path);
  ScriptEvent event;
  while (fault.empty() && next_event(stream, lines, name, event, fault, kept)) {
  }
  if (fault.empty() && kept && (std::fflush(kept) != 0 || std::ferror(kept)))
    fault = name + ": the script cannot be kept to be played (" + std::strerror(errno) + ")";
  if (fault.empty() && !kept && std::fseek(file, 0, SEEK_SET) != 0)
    fault = name + ": " + std::strerror(errno);
  if (!fault.empty()) {
    error = fault;
    std::fclose(file);
    if (kept) std::fclose(kept);
    return nullptr;
  }
  if (kept) {
    std::fclose(file);
    std::rewind(kept);
    file = kept;
  }
  return std::unique_ptr<ScriptFile>(new ScriptFile(file, path));
}

ScriptFile::ScriptFile(std::FILE* file, std::string name)
    : file_(file), name_(shown(name)), stream_(file, kLongestScriptLine), lines_(name) {}

ScriptFile::~ScriptFile() {
  std::fclose(file_);
}

bool ScriptFile::next(ScriptEvent& event, std::string& fault) {
  return next_event(stream_, lines_, name_, event, fault);
}

}  // namespace pc
