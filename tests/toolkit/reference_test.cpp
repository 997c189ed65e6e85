// The reference, docs/reference.md, against the toolkit's three headers: an entry for every
// function they declare, under its header's section and banner, starting with the
// declarations as the header has them; no entry for a function they do not declare; and
// contents that link every function, with every link leading to a heading.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace {

const char* const kHeaders[] = {"mouse.h", "graph.h", "lowlevel.h"};
const std::string kReference = "docs/reference.md";

std::string source_file(const std::string& relative) {
  return mode13_test::read_file(std::string(MODE13_SOURCE_DIR) + "/" + relative);
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A declaration in one line: each run of white space one space, none just inside the
// parentheses or before a comma.
std::string normalized(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (space) {
      if (!out.empty() && out.back() != ' ' && out.back() != '(') out += ' ';
      continue;
    }
    if ((c == ')' || c == ',' || c == ';') && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  return trimmed(out);
}

struct Declaration {
  std::string header;     // "mouse.h"
  std::string banner;     // the header's group: "the driver"
  std::string name;       // "mouseinit"
  std::string signature;  // "int mouseinit();"
};

// The functions `text` declares, with the banner ("// ---- the driver ----") each stands
// under. Comments and preprocessor lines are left out; `problems` receives every statement
// with parentheses that does not read as a function declaration.
std::vector<Declaration> declarations_in(const std::string& header, const std::string& text,
                                         std::vector<std::string>& problems) {
  static const std::regex banner_line(R"(^//\s*-+\s*(.*?)\s*-+\s*$)");
  static const std::regex function(R"(^(.*[^\w(])([A-Za-z_]\w*)\s*\(([^()]*)\)$)");
  std::vector<Declaration> found;
  std::istringstream lines(text);
  std::string line, banner, pending, pending_banner;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_match(line, m, banner_line)) {
      banner = m[1];
      continue;
    }
    if (const auto comment = line.find("//"); comment != std::string::npos) line.erase(comment);
    if (trimmed(line).rfind('#', 0) == 0) continue;
    for (char c : line + "\n") {
      if (trimmed(pending).empty() && !std::isspace(static_cast<unsigned char>(c)))
        pending_banner = banner;
      if (c != ';') {
        pending += c;
        continue;
      }
      const std::string statement = normalized(pending);
      pending.clear();
      if (statement.find('(') == std::string::npos) continue;
      if (std::regex_match(statement, m, function))
        found.push_back({header, pending_banner, m[2], statement + ";"});
      else
        problems.push_back(header + ": " + statement);
    }
  }
  return found;
}

struct Entry {
  int line = 0;                         // of its heading
  std::string section, banner;          // the "##" and "###" headings it stands under
  std::vector<std::string> signatures;  // its first block's declarations, one a line
  bool starts_with_block = false;       // the heading is followed by a ```cpp block
};

// The text of a heading as a reader sees it: without its backticks.
std::string heading_text(const std::string& rest) {
  std::string out;
  for (char c : rest)
    if (c != '`') out += c;
  return trimmed(out);
}

// The anchor a Markdown page gives a heading: lower case, punctuation other than '-' and
// '_' dropped, spaces as '-'.
std::string anchor_of(const std::string& heading) {
  std::string out;
  for (char c : lower(heading)) {
    if (c == ' ')
      out += '-';
    else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
      out += c;
  }
  return out;
}

struct Reference {
  std::multimap<std::string, Entry> entries;  // by the name its "####" heading gives
  std::set<std::string> anchors;              // of every heading
  std::string contents;                       // the "## Contents" section
  std::vector<std::string> links;             // every "](#anchor)" of the page
};

Reference read_reference(const std::string& text) {
  static const std::regex link(R"(\]\(#([^)]*)\))");
  Reference ref;
  std::istringstream lines(text);
  std::string line, section, banner;
  Entry* entry = nullptr;  // the entry whose first block is still awaited or being read
  bool in_block = false, in_signatures = false, in_contents = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.rfind("```", 0) == 0) {
      if (!in_block) {
        if (entry != nullptr && line == "```cpp") {
          entry->starts_with_block = true;
          in_signatures = true;
        } else {
          entry = nullptr;  // another block, or one after the entry's first
        }
      } else if (in_signatures) {
        in_signatures = false;
        entry = nullptr;
      }
      in_block = !in_block;
      continue;
    }
    if (in_block) {
      if (in_signatures) entry->signatures.push_back(line);
      continue;
    }
    for (auto it = std::sregex_iterator(line.begin(), line.end(), link);
         it != std::sregex_iterator(); ++it)
      ref.links.push_back((*it)[1]);
    int level = 0;
    while (level < static_cast<int>(line.size()) && line[level] == '#') ++level;
    if (level == 0 || level >= static_cast<int>(line.size()) || line[level] != ' ') {
      if (in_contents) ref.contents += line + "\n";
      if (entry != nullptr && !trimmed(line).empty()) entry = nullptr;  // no block first
      continue;
    }
    const std::string title = heading_text(line.substr(level + 1));
    ref.anchors.insert(anchor_of(title));
    entry = nullptr;
    in_contents = level == 2 && title == "Contents";
    if (level == 2) {
      section = title;
      banner.clear();
    } else if (level == 3) {
      banner = title;
    } else if (level == 4) {
      auto added = ref.entries.insert({title, Entry{number, section, banner, {}, false}});
      entry = &added->second;
    }
  }
  return ref;
}

// The declarations of an entry's first block, one a statement, as the header parser gives
// them.
std::set<std::string> signatures_of(const Entry& entry) {
  std::string block;
  for (const std::string& line : entry.signatures) block += line + "\n";
  std::set<std::string> out;
  std::string statement;
  for (char c : block) {
    if (c != ';') {
      statement += c;
      continue;
    }
    out.insert(normalized(statement) + ";");
    statement.clear();
  }
  if (!normalized(statement).empty()) out.insert(normalized(statement));
  return out;
}

class ReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> problems;
    for (const char* header : kHeaders) {
      const std::string text = source_file(std::string("toolkit/") + header);
      ASSERT_FALSE(text.empty()) << "toolkit/" << header << " could not be read";
      const auto found = declarations_in(header, text, problems);
      ASSERT_FALSE(found.empty()) << "no function read from toolkit/" << header;
      for (const Declaration& d : found) declared_[d.name].push_back(d);
    }
    for (const std::string& p : problems) ADD_FAILURE() << "not read as a function: " << p;
    const std::string text = source_file(kReference);
    ASSERT_FALSE(text.empty()) << kReference << " could not be read";
    reference_ = read_reference(text);
  }

  std::map<std::string, std::vector<Declaration>> declared_;  // by name, overloads together
  Reference reference_;
};

TEST(ReferenceHeaderReading, ReadsBannersOverloadsAndDeclarationsOverSeveralLines) {
  const std::string text =
      "// a.h: a header; with (parentheses) in its comment\n"
      "#pragma once\n"
      "#include \"pc/dos.h\"\n"
      "\n"
      "// ---- first group -----------\n"
      "int f();          // f; of no (arguments)\n"
      "void g(int& x,\n"
      "       int  y);\n"
      "// ---- second, with a colon: here ----\n"
      "// Over two lines (a comment).\n"
      "unsigned char h(unsigned int a, char* b);\n"
      "void g();\n";
  std::vector<std::string> problems;
  const auto found = declarations_in("a.h", text, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(found.size(), 4u);
  const Declaration expected[] = {
      {"a.h", "first group", "f", "int f();"},
      {"a.h", "first group", "g", "void g(int& x, int y);"},
      {"a.h", "second, with a colon: here", "h", "unsigned char h(unsigned int a, char* b);"},
      {"a.h", "second, with a colon: here", "g", "void g();"},
  };
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].banner, expected[i].banner) << i;
    EXPECT_EQ(found[i].name, expected[i].name) << i;
    EXPECT_EQ(found[i].signature, expected[i].signature) << i;
  }
}

TEST(ReferenceHeaderReading, AStatementWithParenthesesThatIsNoDeclarationIsReported) {
  std::vector<std::string> problems;
  const auto found =
      declarations_in("b.h", "// ---- g ----\nint (*p)(int);\nint k = 3;\n", problems);
  EXPECT_TRUE(found.empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "b.h: int (*p)(int)");
}

TEST_F(ReferenceTest, EveryDeclaredFunctionHasAnEntryUnderItsHeaderAndBanner) {
  for (const auto& [name, overloads] : declared_) {
    const Declaration& first = overloads.front();
    const auto [begin, end] = reference_.entries.equal_range(name);
    const auto count = std::distance(begin, end);
    if (count == 0) {
      ADD_FAILURE() << kReference << " has no entry for " << name << " (a heading \"#### `" << name
                    << "`\"), declared in toolkit/" << first.header;
      continue;
    }
    if (count > 1) {
      ADD_FAILURE() << kReference << " has " << count << " entries for " << name
                    << ", one with all its declarations is wanted";
      continue;
    }
    const Entry& entry = begin->second;
    EXPECT_EQ(entry.section, first.header)
        << name << " (line " << entry.line << ") stands under the wrong header's section";
    for (const Declaration& d : overloads)
      EXPECT_EQ(d.banner, first.banner) << "the overloads of " << name << " are apart";
    EXPECT_EQ(lower(entry.banner), lower(first.banner))
        << name << " (line " << entry.line << ") stands under the wrong group of " << first.header;
  }
}

TEST_F(ReferenceTest, EachEntryStartsWithTheDeclarationsAsTheHeaderHasThem) {
  for (const auto& [name, overloads] : declared_) {
    const auto it = reference_.entries.find(name);
    if (it == reference_.entries.end()) continue;  // reported by the test above
    const Entry& entry = it->second;
    if (!entry.starts_with_block) {
      ADD_FAILURE() << "the entry for " << name << " (line " << entry.line
                    << ") does not start with a ```cpp block of its declarations";
      continue;
    }
    const std::set<std::string> shown = signatures_of(entry);
    std::set<std::string> wanted;
    for (const Declaration& d : overloads) wanted.insert(d.signature);
    for (const std::string& s : wanted)
      EXPECT_TRUE(shown.count(s) != 0)
          << "the entry for " << name << " (line " << entry.line << ") lacks `" << s
          << "`, as toolkit/" << overloads.front().header << " declares it";
    for (const std::string& s : shown)
      EXPECT_TRUE(wanted.count(s) != 0)
          << "the entry for " << name << " (line " << entry.line << ") shows `" << s
          << "`, which toolkit/" << overloads.front().header << " does not declare";
  }
}

TEST_F(ReferenceTest, EveryEntryNamesAFunctionTheHeadersDeclare) {
  for (const auto& [name, entry] : reference_.entries)
    EXPECT_TRUE(declared_.count(name) != 0)
        << kReference << " has an entry for " << name << " (line " << entry.line
        << "), which none of mouse.h, graph.h and lowlevel.h declares";
}

TEST_F(ReferenceTest, TheContentsLinkEveryFunctionAndEveryLinkLeadsToAHeading) {
  ASSERT_FALSE(reference_.contents.empty()) << kReference << " has no \"## Contents\"";
  for (const auto& [name, overloads] : declared_) {
    const std::string link = "[`" + name + "`](#" + anchor_of(name) + ")";
    EXPECT_NE(reference_.contents.find(link), std::string::npos)
        << "the contents do not link " << name << " as " << link;
  }
  for (const std::string& anchor : reference_.links)
    EXPECT_TRUE(reference_.anchors.count(anchor) != 0)
        << kReference << " links to #" << anchor << ", which no heading has";
}

}  // namespace
