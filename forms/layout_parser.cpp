// The layout text's tokenizer and recursive-descent parser.
#include "forms/layout_parser.h"

#include <cctype>
#include <charconv>

namespace forms {

namespace {

// The words object, item and end have no kind of their own: they arrive as Identifier and are told
// apart by IsWord.
enum class TokenKind { Identifier, Integer, String, Symbol, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // identifier, string contents, symbol or digits
  int line = 1;
};

// The cast matters: std::isalpha is undefined for negative values, which bytes above 127 have
// where char is signed.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Deeper nesting than any window needs is refused rather than recursed into.
constexpr int kMaxDepth = 32;

// Works with one token of lookahead. Each parse function expects m_token to be the first token of
// its construct and leaves it on the first token after it. Text and file name are held as views,
// so both must outlive the parser.
class Parser {
 public:
  // Reads the first token, so even construction can throw for a bad character. The scan state is
  // ready by then, as the members are initialised before the body runs.
  Parser(std::string_view text, std::string_view file) : m_text(text), m_file(file) { Advance(); }

  LayoutObject Document() {
    LayoutObject root = Object();
    if (m_token.kind != TokenKind::End) Fail("text after the outer object's end");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    // Advance sets the token's line before reading its characters, so errors found while scanning
    // also report the right line.
    throw ELayoutError(std::string(m_file) + ":" + std::to_string(m_token.line) + ": " + why);
  }

  bool IsWord(std::string_view word) const {
    return m_token.kind == TokenKind::Identifier && m_token.text == word;
  }
  bool IsSymbol(char symbol) const {
    return m_token.kind == TokenKind::Symbol && m_token.text[0] == symbol;
  }
  void ExpectSymbol(char symbol) {
    if (!IsSymbol(symbol)) Fail(std::string("\"") + symbol + "\" expected");
    Advance();
  }
  void ExpectWord(std::string_view word) {
    if (!IsWord(word)) Fail("\"" + std::string(word) + "\" expected");
    Advance();
  }
  std::string TakeIdentifier(const char* what) {
    if (m_token.kind != TokenKind::Identifier) Fail(std::string(what) + " expected");
    // Copied before Advance, which overwrites m_token.
    std::string text = m_token.text;
    Advance();
    return text;
  }

  // Counts one level of nesting for the lifetime of a parse function.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : m_parser(parser) {
      // Objects and collections share this count: level 32 is accepted and level 33 refused. When
      // this throws, the destructor does not run and the count stays one too high, which has no
      // effect because the exception ends the parse.
      if (++m_parser.m_depth > kMaxDepth) m_parser.Fail("nested too deeply");
    }
    ~Nesting() { --m_parser.m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& m_parser;
  };

  // Properties and nested objects may be mixed in the text, but they go into two separate lists,
  // so their order relative to each other is not kept.
  LayoutObject Object() {
    const Nesting nesting(*this);
    LayoutObject object;
    object.line = m_token.line;
    ExpectWord("object");
    object.name = TakeIdentifier("a component name");
    ExpectSymbol(':');
    object.className = TakeIdentifier("a class name");
    while (!IsWord("end")) {
      // Gives text that stops early a message about the missing end instead of one about a
      // property name.
      if (m_token.kind == TokenKind::End) Fail("\"end\" expected");
      if (IsWord("object")) {
        object.children.push_back(Object());
      } else {
        object.properties.push_back(Property());
      }
    }
    Advance();
    return object;
  }

  LayoutProperty Property() {
    LayoutProperty property;
    // Taken before the value is parsed, so a collection spanning several lines is reported at its
    // property's name.
    property.line = m_token.line;
    property.name = TakeIdentifier("a property name");
    ExpectSymbol('=');
    property.value = Value();
    return property;
  }

  LayoutValue Value() {
    if (m_token.kind == TokenKind::Integer) return IntegerValue();
    if (m_token.kind == TokenKind::String) {
      std::string text = m_token.text;
      Advance();
      return LayoutValue::String(std::move(text));
    }
    if (m_token.kind == TokenKind::Identifier) {
      // Without this, a property with no value would swallow the following keyword: in "Caption ="
      // followed by "end", the block's end would become the value.
      if (IsWord("object") || IsWord("end") || IsWord("item")) Fail("a value expected");
      return LayoutValue::Identifier(TakeIdentifier("a value"));
    }
    if (IsSymbol('[')) return SetValue();
    if (IsSymbol('<')) return CollectionValue();
    Fail("a value expected");
  }

  LayoutValue IntegerValue() {
    std::int64_t value = 0;
    // A reference into m_token, so Advance must wait until the digits are converted.
    const std::string& digits = m_token.text;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // std::from_chars reads the leading minus itself and reports overflow, so 9223372036854775808,
    // one above the 64-bit maximum, ends here.
    if (error != std::errc() || end != digits.data() + digits.size()) Fail("integer out of range");
    Advance();
    return LayoutValue::Integer(value);
  }

  LayoutValue SetValue() {
    ExpectSymbol('[');
    std::vector<std::string> members;
    // An empty set "[]" is valid, but a comma must be followed by another member, so "[a,]" fails.
    if (!IsSymbol(']')) {
      members.push_back(TakeIdentifier("a set member"));
      while (IsSymbol(',')) {
        Advance();
        members.push_back(TakeIdentifier("a set member"));
      }
    }
    ExpectSymbol(']');
    return LayoutValue::Set(std::move(members));
  }

  LayoutValue CollectionValue() {
    const Nesting nesting(*this);
    ExpectSymbol('<');
    std::vector<LayoutItem> items;
    // Items follow one another without separators, and "<>" gives an empty list. If the text runs
    // out here, ExpectWord reports the missing item.
    while (!IsSymbol('>')) {
      LayoutItem item;
      item.line = m_token.line;
      ExpectWord("item");
      while (!IsWord("end")) {
        if (m_token.kind == TokenKind::End) Fail("\"end\" expected");
        item.properties.push_back(Property());
      }
      Advance();
      items.push_back(std::move(item));
    }
    Advance();
    return LayoutValue::Collection(std::move(items));
  }

  void Advance() {
    SkipBlanksAndComments();
    // The fresh token has kind End, which is what remains when the text is used up; further calls
    // then keep giving End.
    m_token = Token{};
    m_token.line = m_line;
    if (m_pos >= m_text.size()) return;
    const char c = m_text[m_pos];
    if (IsIdentStart(c)) return ReadIdentifier();
    // A minus counts only directly before a digit: "-5" is one integer, while "- 5" is refused as
    // an unexpected character.
    if (IsDigit(c) || (c == '-' && m_pos + 1 < m_text.size() && IsDigit(m_text[m_pos + 1]))) {
      return ReadInteger();
    }
    if (c == '\'') return ReadString();
    if (std::string_view(":=[],<>").find(c) == std::string_view::npos) {
      Fail(std::string("unexpected character \"") + c + "\"");
    }
    m_token.kind = TokenKind::Symbol;
    m_token.text = std::string(1, c);
    ++m_pos;
  }

  void SkipBlanksAndComments() {
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      // The one place where lines are counted. The comment branch stops in front of the newline so
      // that it is counted here, and strings cannot contain one.
      if (c == '\n') {
        ++m_line;
        ++m_pos;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++m_pos;
      } else if (m_text.substr(m_pos, 2) == "//") {
        while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;
      } else {
        return;
      }
    }
  }

  // A dotted name such as Font.Height is one identifier.
  void ReadIdentifier() {
    const std::size_t start = m_pos;
    // A dot is taken only when a letter or underscore follows, so "Font." yields Font and then
    // fails on the dot.
    while (m_pos < m_text.size() &&
           (IsIdentChar(m_text[m_pos]) ||
            (m_text[m_pos] == '.' && m_pos + 1 < m_text.size() && IsIdentStart(m_text[m_pos + 1])))) {
      ++m_pos;
    }
    m_token.kind = TokenKind::Identifier;
    m_token.text = std::string(m_text.substr(start, m_pos - start));
  }

  void ReadInteger() {
    const std::size_t start = m_pos;
    ++m_pos;
    while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) ++m_pos;
    // Refuses "12ab" as a whole instead of splitting it into 12 and ab.
    if (m_pos < m_text.size() && IsIdentChar(m_text[m_pos])) Fail("malformed number");
    m_token.kind = TokenKind::Integer;
    m_token.text = std::string(m_text.substr(start, m_pos - start));
  }

  void ReadString() {
    ++m_pos;
    m_token.kind = TokenKind::String;
    for (;;) {
      // Checked before each character, so a forgotten closing quote is reported on its own line
      // instead of running on into the next.
      if (m_pos >= m_text.size() || m_text[m_pos] == '\n') Fail("unterminated string");
      const char c = m_text[m_pos++];
      if (c != '\'') {
        // Bytes are copied unchanged, which keeps UTF-8 intact. For 'it''s' the first of the two
        // inner quotes lands in the next branch, which adds one quote and skips the second.
        m_token.text += c;
      } else if (m_pos < m_text.size() && m_text[m_pos] == '\'') {
        m_token.text += '\'';
        ++m_pos;
      } else {
        return;
      }
    }
  }

  std::string_view m_text;
  std::string_view m_file;
  std::size_t m_pos = 0;
  int m_line = 1;
  int m_depth = 0;
  Token m_token;
};

}  // namespace

LayoutObject ParseLayout(std::string_view text, std::string_view file) {
  // The tree holds its own copies of all strings, so text and file need to live only for this
  // call.
  return Parser(text, file).Document();
}

}  // namespace forms
