// Parser of the effect-level syntax over the token stream: techniques with their passes,
// and the file-scope state blocks. Everything it reads is blanked out of the HLSL except
// `SamplerState name;`, which the shaders refer to.
#include "platform/d3dx10/effect/effect_parser.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/d3dx10/effect/effect_lexer.h"
#include "platform/d3dx10/effect/state_fields.h"

namespace fx {
namespace {

// The numeric value of a literal such as 1, 0.5f, -2, 0x0F or 0xFFFFFFFF.
std::optional<double> NumberValue(std::string_view text) {
  // Hex comes first because 'f' is a digit here, not a suffix: `0x0F` must give 15, so only u and
  // l are stripped.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::string_view digits = text.substr(2);
    while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U' ||
                               digits.back() == 'l' || digits.back() == 'L')) {
      digits.remove_suffix(1);
    }
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Both checks are needed: the error code catches an empty or overflowing number, the end
    // pointer catches leftovers such as the G in `0x1G`.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<double>(value);
  }
  // `0.5f` becomes `0.5` before conversion, because from_chars would stop at the suffix and the
  // end check below would then reject it.
  std::string_view digits = text;
  while (!digits.empty() &&
         std::string_view("fFhHuUlL").find(digits.back()) != std::string_view::npos) {
    digits.remove_suffix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

constexpr const char* kStreamOutputRefusal =
    "stream output (ConstructGSWithSO) is not supported: a geometry shader's output can only "
    "be drawn";

// Recursive descent over the token list with one cursor, position_. Run finds file-scope words and
// hands each to a parse method that leaves the cursor just after what it read. Methods return
// false once an error has been reported, and that false travels straight up, so parsing stops at
// the first error. Regions to remove are only noted as offsets on the way and blanked at the end.
class Parser {
 public:
  Parser(std::string_view source, Diagnostics& diagnostics, ParsedEffect& parsed)
      : source_(source),
        tokens_(TokenizeEffect(source)),
        diagnostics_(diagnostics),
        parsed_(parsed) {}

  bool Run() {
    // Counts open brackets of all three kinds. Words inside function bodies, structs and parameter
    // lists have a depth above zero and are stepped over, so a local name there cannot start an
    // effect construct.
    int depth = 0;
    while (!AtEnd()) {
      const Token& token = Current();
      if (depth == 0 && token.kind == TokenKind::Identifier) {
        if (!ParseFileScopeWord()) return false;
        // The word's parser has already moved the cursor, so advancing again would lose a token.
        continue;
      }
      if (token.kind == TokenKind::Punctuation) {
        const char c = token.text[0];
        if (c == '{' || c == '(' || c == '[') ++depth;
        // A stray closing bracket leaves the depth at zero; a negative depth would hide every
        // later file-scope word until it was balanced.
        if ((c == '}' || c == ')' || c == ']') && depth > 0) --depth;
      }
      Advance();
    }
    // Written only on success, so after a failure the HLSL text is not filled in.
    parsed_.hlsl = BlankedSource();
    return true;
  }

 private:
  // At an identifier at file scope: parses what it starts, or steps over it.
  bool ParseFileScopeWord() {
    const std::string_view word = Current().text;
    if (word == "cbuffer" || word == "tbuffer") return ParseConstantBuffer();
    if (word == "technique10") return ParseTechnique();
    if (word == "BlendState")
      return ParseStateBlock(parsed_.blendStates, DefaultBlendDesc(), AssignBlendField);
    if (word == "DepthStencilState") {
      return ParseStateBlock(parsed_.depthStencilStates, DefaultDepthStencilDesc(),
                             AssignDepthStencilField);
    }
    if (word == "RasterizerState") {
      return ParseStateBlock(parsed_.rasterizerStates, DefaultRasterizerDesc(),
                             AssignRasterizerField);
    }
    if (word == "SamplerState" || word == "SamplerComparisonState") return ParseSamplerState();
    if (word == "technique" || word == "technique11" || word == "fxgroup") {
      return Fail("'" + std::string(word) + "' is not part of profile fx_4_0: use technique10");
    }
    if (word == "VertexShader" || word == "PixelShader" || word == "GeometryShader") {
      // The statement is searched first so that stream output gets its own message instead of the
      // general one about shader variables.
      if (StatementNames("ConstructGSWithSO")) return Fail(kStreamOutputRefusal);
      return Fail("shader variables are not supported: compile shaders inside the pass");
    }
    // A declaration is tried only at the first word of a statement: for `float x = 1;` at `float`,
    // not again at `x`. If it reads nothing, one token is passed so that Run makes progress.
    if (!AtStatementStart() || !ReadInitializedDeclaration()) Advance();
    return true;
  }

  // Whether the statement from the current token to its ';' holds the word.
  bool StatementNames(std::string_view word) const {
    // Stopping at End as well keeps an unterminated statement from running off the token list.
    for (std::size_t i = position_; tokens_[i].kind != TokenKind::End && tokens_[i].text != ";";
         ++i) {
      if (tokens_[i].kind == TokenKind::Identifier && tokens_[i].text == word) return true;
    }
    return false;
  }

  // Whether the current token at file scope begins a statement.
  bool AtStatementStart() const {
    // Testing for position zero first protects the look at the previous token.
    return position_ == 0 || tokens_[position_ - 1].text == ";" ||
           tokens_[position_ - 1].text == "}";
  }

  // cbuffer Name [: register(bN)] { declarations } [;]  Only initial values are read.
  bool ParseConstantBuffer() {
    while (!AtEnd() && !IsPunctuation("{")) {
      // A ';' before any '{' means there is no body to read; the ';' is left for Run to step over.
      if (IsPunctuation(";")) return true;
      Advance();
    }
    Advance();
    while (!AtEnd() && !IsPunctuation("}")) {
      // A failed read leaves the cursor where it was, so SkipMember starts at the same member.
      // Both move past at least one token, which keeps the loop finite.
      if (!ReadInitializedDeclaration()) SkipMember();
    }
    Advance();
    return true;
  }

  // Past one member of a constant buffer that has no initial value: to just after its ';',
  // or to the buffer's closing '}'. Each member is read once, so that a buffer of many
  // tokens takes time in proportion to them.
  void SkipMember() {
    int nesting = 0;
    for (; !AtEnd(); Advance()) {
      if (Current().kind != TokenKind::Punctuation) continue;
      const char c = Current().text[0];
      if (c == '(' || c == '[' || c == '{') {
        ++nesting;
      } else if (c == ')' || c == ']' || c == '}') {
        // The buffer's own '}' is not consumed, because the loop in ParseConstantBuffer ends on
        // it.
        if (nesting == 0 && c == '}') return;
        if (nesting > 0) --nesting;
      } else if (c == ';' && nesting == 0) {
        Advance();
        return;
      }
    }
  }

  // At the first token of a declaration `type name [...] [: ...] [<...>] = value;`: records
  // the value and steps past the declaration. Returns false, having read nothing, for any
  // other statement (a function, a struct, a declaration without a value).
  bool ReadInitializedDeclaration() {
    // Zero means "not found yet" for both indexes. That works because a declaration's '=' and ';'
    // always come after its first token.
    std::size_t equals = 0;
    std::size_t end = 0;
    int nesting = 0;
    for (std::size_t i = position_; tokens_[i].kind != TokenKind::End && end == 0; ++i) {
      if (tokens_[i].kind != TokenKind::Punctuation) continue;
      const char c = tokens_[i].text[0];
      // An annotation is jumped as a whole, so an '=' or ';' inside it is not taken for the
      // declaration's own. After the '=' a '<' is no longer treated this way.
      if (equals == 0 && c == '<') {
        while (tokens_[i].kind != TokenKind::End && tokens_[i].text != ">") ++i;
        if (tokens_[i].kind == TokenKind::End) return false;
      } else if (c == '(' || c == '[' || c == '{') {
        // Before the '=' only an array size may open a bracket; a '(' or '{' there, as in a
        // function or a struct, ends the attempt.
        if (equals == 0 && nesting == 0 && c != '[') return false;
        ++nesting;
      } else if (c == ')' || c == ']' || c == '}') {
        // A closing bracket with no partner belongs to the enclosing block, so the statement ended
        // without its ';'.
        if (--nesting < 0) return false;
      } else if (nesting == 0 && c == '=' && equals == 0) {
        equals = i;
      } else if (nesting == 0 && c == ';') {
        end = i;
      }
    }
    if (equals == 0 || end == 0) return false;
    // For `float x = 1;` starting at token 0, equals is 2 and end is 4, so the name is token 1,
    // the value is token 3 and the cursor moves to token 5.
    RecordInitialValue(position_, equals, end);
    position_ = end + 1;
    return true;
  }

  // The declaration is tokens [begin, equals), its value (equals, end).
  void RecordInitialValue(std::size_t begin, std::size_t equals, std::size_t end) {
    // The name is the last token before the first ':', '[', '<' or the '='. In `float4 tint[2] =
    // ...` the scan stops at '[' and the name is `tint`.
    std::size_t nameEnd = begin;
    while (nameEnd < equals && tokens_[nameEnd].text != ":" && tokens_[nameEnd].text != "[" &&
           tokens_[nameEnd].text != "<") {
      if (tokens_[nameEnd].text == "static") return;  // not a variable of the effect
      ++nameEnd;
    }
    if (nameEnd == begin || tokens_[nameEnd - 1].kind != TokenKind::Identifier) return;
    InitialValue initial{std::string(tokens_[nameEnd - 1].text), {}, tokens_[begin].line};
    // The lexer makes a sign its own token, so it is remembered until the next number: `float4(1,
    // -0.5, 0, 1)` records 1, -0.5, 0, 1.
    double sign = 1;
    for (std::size_t i = equals + 1; i < end; ++i) {
      const Token& token = tokens_[i];
      const std::optional<double> number =
          token.kind == TokenKind::Number ? NumberValue(token.text) : std::nullopt;
      if (number) {
        initial.values.push_back(sign * *number);
        sign = 1;
      } else if (token.text == "-" || token.text == "+") {
        sign = token.text == "-" ? -1 : 1;
      } else if (token.text == "true" || token.text == "false") {
        // Booleans share the list of numbers, as 1 and 0.
        initial.values.push_back(token.text == "true" ? 1 : 0);
      } else if (!IsStructureOfNumberList(i)) {
        diagnostics_.Warning(initial.line, "the initial value of " + initial.name +
                                               " is not a list of numbers; it starts as zero");
        // Leaving here drops the numbers gathered so far. This is a warning, not an error, so the
        // caller still steps past the declaration and parsing goes on.
        return;
      }
    }
    parsed_.initialValues.push_back(std::move(initial));
  }

  bool ParseTechnique() {
    // Taken before the keyword is consumed, so that blanking covers the whole technique from its
    // first byte.
    const std::size_t begin = Current().offset;
    TechniqueSource technique;
    technique.line = Current().line;
    Advance();
    // The name is optional; without one it stays empty.
    if (Current().kind == TokenKind::Identifier) technique.name = TakeText();
    if (!SkipAnnotations() || !Expect("{")) return false;
    while (!IsPunctuation("}")) {
      // The end must be tested inside the loop, since End never matches '}'. The error points at
      // the line where the technique began, which is more useful than the last line.
      if (AtEnd())
        return FailAt(technique.line, "technique10 '" + technique.name + "' is not closed");
      if (!IsWord("pass")) return Fail("expected 'pass' in technique10 '" + technique.name + "'");
      PassSource pass;
      if (!ParsePass(pass)) return false;
      technique.passes.push_back(std::move(pass));
    }
    Advance();
    if (IsPunctuation(";")) Advance();
    parsed_.techniques.push_back(std::move(technique));
    // Must follow the final Advance: Blank ends at the last token consumed, here the '}' or the
    // optional ';' after it.
    Blank(begin);
    return true;
  }

  bool ParsePass(PassSource& pass) {
    pass.line = Current().line;
    Advance();
    if (Current().kind == TokenKind::Identifier) pass.name = TakeText();
    if (!SkipAnnotations() || !Expect("{")) return false;
    // Each turn reads one complete statement including its ';', so the cursor is at either a new
    // statement or the closing brace.
    while (!IsPunctuation("}")) {
      if (AtEnd()) return FailAt(pass.line, "pass '" + pass.name + "' is not closed");
      if (!ParsePassStatement(pass)) return false;
    }
    Advance();
    if (IsPunctuation(";")) Advance();
    return true;
  }

  // State names are looked up among the blocks parsed so far, so a state must be defined above the
  // technique that uses it. Repeating a call in one pass overwrites the earlier setting.
  bool ParsePassStatement(PassSource& pass) {
    if (Current().kind != TokenKind::Identifier)
      return Fail("expected a pass statement such as SetVertexShader");
    const std::string_view call = TakeText();
    if (!Expect("(")) return false;
    // Each branch reads only the arguments; the closing `)` and `;` are checked once at the end
    // for all of them.
    bool parsed = false;
    if (call == "SetVertexShader") {
      parsed = ParseShaderArgument("vs_", pass.vertexShader);
    } else if (call == "SetPixelShader") {
      parsed = ParseShaderArgument("ps_", pass.pixelShader);
    } else if (call == "SetGeometryShader") {
      parsed = ParseGeometryShaderArgument(pass.geometryShader);
    } else if (call == "SetBlendState") {
      // The && chain reads the arguments in order and stops at the first failure.
      // `SetBlendState(B, float4(0, 0, 0, 0), 0xFFFFFFFF)` stores the index of B, four zeros and
      // 4294967295.
      parsed = ParseStateReference(parsed_.blendStates, "blend", pass.blendState) && Expect(",") &&
               ParseFloat4(pass.blendFactor) && Expect(",") && ParseUnsigned(pass.sampleMask);
    } else if (call == "SetDepthStencilState") {
      parsed = ParseStateReference(parsed_.depthStencilStates, "depth-stencil",
                                   pass.depthStencilState) &&
               Expect(",") && ParseUnsigned(pass.stencilRef);
    } else if (call == "SetRasterizerState") {
      parsed = ParseStateReference(parsed_.rasterizerStates, "rasterizer", pass.rasterizerState);
    } else {
      return Fail("unknown pass statement '" + std::string(call) + "'");
    }
    return parsed && Expect(")") && Expect(";");
  }

  // NULL, or CompileShader(profile, Entry()); the profile is checked when compiling.
  bool ParseShaderArgument(std::string_view profilePrefix, std::optional<ShaderReference>& shader) {
    if (IsWord("NULL")) {
      Advance();
      // NULL also clears a shader that an earlier statement of the same pass had set.
      shader.reset();
      return true;
    }
    // Filled locally and moved out only when the whole call has been read, so an error partway
    // leaves the pass's shader as it was.
    ShaderReference reference;
    reference.line = Current().line;
    if (!IsWord("CompileShader"))
      return Fail("expected CompileShader(" + std::string(profilePrefix) + "4_0, Entry()) or NULL");
    Advance();
    if (!Expect("(")) return false;
    if (Current().kind != TokenKind::Identifier) return Fail("expected a shader profile");
    reference.profile = TakeText();
    if (!Expect(",")) return false;
    if (Current().kind != TokenKind::Identifier)
      return Fail("expected the name of the entry point");
    reference.entryPoint = TakeText();
    if (!Expect("(")) return false;
    if (!IsPunctuation(")")) return Fail("entry points with arguments are not supported");
    Advance();
    // Closes CompileShader; the parenthesis of the surrounding Set call is left to
    // ParsePassStatement.
    if (!Expect(")")) return false;
    shader = std::move(reference);
    return true;
  }

  // As ParseShaderArgument, and 0 for NULL; stream output cannot be carried to GL 3.3.
  bool ParseGeometryShaderArgument(std::optional<ShaderReference>& shader) {
    // Compares the spelling, so only a plain `0` counts as NULL here.
    if (Current().text == "0") {
      Advance();
      shader.reset();
      return true;
    }
    if (IsWord("ConstructGSWithSO")) return Fail(kStreamOutputRefusal);
    return ParseShaderArgument("gs_", shader);
  }

  // Turns a state's name into its position in the list, or -1 for NULL. Positions stay valid
  // because states are only ever appended.
  template <typename Desc>
  bool ParseStateReference(const std::vector<StateSource<Desc>>& states, std::string_view kind,
                           int& index) {
    if (IsWord("NULL")) {
      Advance();
      index = -1;
      return true;
    }
    if (Current().kind != TokenKind::Identifier)
      return Fail("expected the name of a " + std::string(kind) + " state");
    // The name is not consumed until it is found, so that an unknown one is reported on its own
    // line.
    const std::string_view name = Current().text;
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i].name == name) {
        index = static_cast<int>(i);
        Advance();
        return true;
      }
    }
    return Fail("unknown " + std::string(kind) + " state '" + std::string(name) + "'");
  }

  bool ParseFloat4(FLOAT (&out)[4]) {
    StateValue value;
    if (!ParseValue(value)) return false;
    // The component count decides; the constructor's name is not compared.
    if (value.kind != StateValue::Kind::Vector || value.vector.size() != 4)
      return Fail("expected float4(r, g, b, a)");
    for (int i = 0; i < 4; ++i) out[i] = static_cast<FLOAT>(value.vector[i]);
    return true;
  }

  bool ParseUnsigned(UINT& out) {
    StateValue value;
    if (!ParseValue(value)) return false;
    // The range is tested before the cast because converting a double that does not fit the
    // integer type is undefined. The round trip then rejects fractions: 1.5 becomes 1, which
    // differs from 1.5.
    if (value.kind != StateValue::Kind::Number || value.number < 0 || value.number > 4294967295.0 ||
        value.number != static_cast<double>(static_cast<std::uint64_t>(value.number))) {
      return Fail("expected a whole number from 0 to 0xFFFFFFFF");
    }
    out = static_cast<UINT>(value.number);
    return true;
  }

  // A name, a number (optionally signed) or Type(number, ...).
  bool ParseValue(StateValue& value) {
    // One token of lookahead separates `Type(` from a bare name, as both begin with an identifier.
    if (Current().kind == TokenKind::Identifier && Peek(1).text == "(") {
      value.kind = StateValue::Kind::Vector;
      Advance();
      Advance();
      while (true) {
        double number = 0;
        if (!ParseNumber(number)) return false;
        value.vector.push_back(number);
        // Sixteen numbers are accepted and the seventeenth is an error. Empty parentheses fail
        // earlier, since a number is required first.
        if (value.vector.size() > 16) return Fail("too many components");
        if (IsPunctuation(")")) break;
        if (!Expect(",")) return false;
      }
      Advance();
      return true;
    }
    if (Current().kind == TokenKind::Identifier) {
      value.kind = StateValue::Kind::Name;
      value.name = TakeText();
      return true;
    }
    value.kind = StateValue::Kind::Number;
    return ParseNumber(value.number);
  }

  // Accepts at most one sign, which arrives as a separate token. On failure the output keeps its
  // old value.
  bool ParseNumber(double& number) {
    double sign = 1;
    if (IsPunctuation("-") || IsPunctuation("+")) {
      sign = IsPunctuation("-") ? -1 : 1;
      Advance();
    }
    const std::optional<double> value =
        Current().kind == TokenKind::Number ? NumberValue(Current().text) : std::nullopt;
    if (!value) return Fail("expected a number");
    number = sign * *value;
    Advance();
    return true;
  }

  // Brackets, commas and constructor names hold a list of numbers together; anything else
  // (an operator, a named constant) makes the value more than such a list.
  bool IsStructureOfNumberList(std::size_t index) const {
    const Token& token = tokens_[index];
    // The next index is always valid because the list ends with End. `float4` before a '(' passes,
    // while a named constant does not.
    if (token.kind == TokenKind::Identifier) return tokens_[index + 1].text == "(";
    return token.kind == TokenKind::Punctuation &&
           std::string_view("{}(),").find(token.text[0]) != std::string_view::npos;
  }

  // Kind Name [<annotations>] { Field[index] = value; ... };  blanked as a whole.
  template <typename Desc, typename Assign>
  bool ParseStateBlock(std::vector<StateSource<Desc>>& states, const Desc& defaults,
                       Assign assign) {
    const std::size_t begin = Current().offset;
    const std::string kind(Current().text);
    // The description starts from the defaults, so a field the block does not mention keeps its
    // default value.
    StateSource<Desc> state{"", Current().line, defaults};
    Advance();
    if (Current().kind != TokenKind::Identifier) return Fail("expected the name of the " + kind);
    state.name = TakeText();
    if (IsPunctuation("[")) return Fail("arrays of " + kind + " are not supported");
    if (!SkipAnnotations() || !Expect("{") || !ParseAssignmentsUntilBrace(state.desc, assign) ||
        !Expect(";"))
      return false;
    // The ';' has been consumed by now, so it is blanked with the block and no trace of the state
    // is left in the HLSL.
    if (!AddState(states, std::move(state), kind)) return false;
    Blank(begin);
    return true;
  }

  // SamplerState name [: register(sN)] [{ ... }] ;  only the block is blanked.
  bool ParseSamplerState() {
    StateSource<D3D10_SAMPLER_DESC> state{"", Current().line, DefaultSamplerDesc()};
    // Copied to a string for the error messages; the line was read above, before this moves the
    // cursor.
    const std::string kind(TakeText());
    if (Current().kind != TokenKind::Identifier) return Fail("expected the name of the " + kind);
    state.name = TakeText();
    if (IsPunctuation("[")) return Fail("arrays of " + kind + " are not supported");
    if (IsPunctuation("="))
      return Fail("sampler_state assignments are not part of fx_4_0: use a block");
    // Skips the register binding without interpreting it; its text stays in the HLSL.
    if (IsPunctuation(":")) {
      while (!AtEnd() && !IsPunctuation("{") && !IsPunctuation(";")) Advance();
    }
    if (!SkipAnnotations()) return false;
    if (IsPunctuation("{")) {
      const std::size_t begin = Current().offset;
      Advance();
      if (!ParseAssignmentsUntilBrace(state.desc, AssignSamplerField)) return false;
      // Called after the '}' but before the ';' is read, so `SamplerState s { ... };` keeps its
      // name and its ';' and remains a valid declaration.
      Blank(begin);
    }
    if (!IsPunctuation(";")) return Fail("expected ';' after " + kind + " " + state.name);
    Advance();
    return AddState(parsed_.samplerStates, std::move(state), kind);
  }

  // Field [index] = value ; ... }  The opening brace has been read.
  template <typename Desc, typename Assign>
  bool ParseAssignmentsUntilBrace(Desc& desc, Assign assign) {
    while (!IsPunctuation("}")) {
      if (AtEnd()) return Fail("state block is not closed");
      StateAssignment assignment;
      // Saved before reading on, so a rejected value is reported where its assignment starts, even
      // if it spans several lines.
      assignment.line = Current().line;
      if (Current().kind != TokenKind::Identifier)
        return Fail("expected the name of a state field");
      assignment.field = TakeText();
      if (IsPunctuation("[")) {
        Advance();
        double index = 0;
        if (!ParseNumber(index)) return false;
        // The bounds keep the cast to int below within range.
        if (index < 0 || index > 1000) return Fail("bad index");
        assignment.index = static_cast<int>(index);
        if (!Expect("]")) return false;
      }
      if (!Expect("=") || !ParseValue(assignment.value) || !Expect(";")) return false;
      // The assign function applies the value to the description and returns an error text, which
      // is empty on success.
      const std::string error = assign(desc, assignment);
      if (!error.empty()) return FailAt(assignment.line, error);
    }
    Advance();
    return true;
  }

  // Names are unique within one list, so the first match in ParseStateReference is the only one.
  // Both sampler kinds share a list, so they cannot reuse each other's names.
  template <typename Desc>
  bool AddState(std::vector<StateSource<Desc>>& states, StateSource<Desc> state,
                const std::string& kind) {
    for (const StateSource<Desc>& existing : states) {
      if (existing.name == state.name)
        return FailAt(state.line, kind + " '" + state.name + "' is defined twice");
    }
    states.push_back(std::move(state));
    return true;
  }

  // < anything > after a name; annotations are read and dropped.
  bool SkipAnnotations() {
    // A missing annotation counts as success, so callers can call this unconditionally. Nesting is
    // not tracked: the first '>' token ends it, though one inside a quoted string does not, being
    // part of a String token.
    if (!IsPunctuation("<")) return true;
    while (!IsPunctuation(">")) {
      if (AtEnd()) return Fail("annotation is not closed");
      Advance();
    }
    Advance();
    return true;
  }

  // Consumes the token only when it matches, so on failure the error carries the line of the
  // unexpected token.
  bool Expect(std::string_view punctuation) {
    if (!IsPunctuation(punctuation)) {
      const std::string found =
          AtEnd() ? "the end of the file" : "'" + std::string(Current().text) + "'";
      return Fail("expected '" + std::string(punctuation) + "' but found " + found);
    }
    Advance();
    return true;
  }

  // Returns false so that callers can report and leave in one statement. It uses the current
  // token's line, so call it before moving on, or use FailAt with a saved line.
  bool Fail(const std::string& message) { return FailAt(Current().line, message); }
  bool FailAt(int line, const std::string& message) {
    diagnostics_.Error(line, message);
    return false;
  }

  // Marks the source from begin up to the end of the last token read for blanking.
  void Blank(std::size_t begin) {
    // At least one token must have been consumed before this is called, otherwise there is no
    // previous token to end at.
    const Token& last = tokens_[position_ - 1];
    blanked_.push_back({begin, last.offset + last.text.size()});
  }

  std::string BlankedSource() const {
    std::string hlsl(source_);
    for (const auto& [begin, end] : blanked_) {
      for (std::size_t i = begin; i < end && i < hlsl.size(); ++i) {
        if (hlsl[i] != '\n') hlsl[i] = ' ';
      }
    }
    return hlsl;
  }

  // Always in range: the list holds at least End, and Advance refuses to move past it.
  const Token& Current() const { return tokens_[position_]; }
  const Token& Peek(std::size_t ahead) const {
    // Clamped to the final End token, so looking ahead near the end is harmless.
    return tokens_[std::min(position_ + ahead, tokens_.size() - 1)];
  }
  bool AtEnd() const { return Current().kind == TokenKind::End; }
  void Advance() {
    if (!AtEnd()) ++position_;
  }
  // The text stays usable after the cursor moves, because it is a view into the source and not
  // into the token.
  std::string_view TakeText() {
    const std::string_view text = Current().text;
    Advance();
    return text;
  }
  bool IsPunctuation(std::string_view text) const {
    return Current().kind == TokenKind::Punctuation && Current().text == text;
  }
  bool IsWord(std::string_view text) const {
    return Current().kind == TokenKind::Identifier && Current().text == text;
  }

  std::string_view source_;
  std::vector<Token> tokens_;
  Diagnostics& diagnostics_;
  ParsedEffect& parsed_;
  std::size_t position_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> blanked_;  // [begin, end) offsets
};

}  // namespace

// After a failure the output may already hold states and techniques read before the error, so use
// it only when this returns true.
bool ParseEffect(std::string_view source, Diagnostics& diagnostics, ParsedEffect& parsed) {
  return Parser(source, diagnostics, parsed).Run();
}

}  // namespace fx
