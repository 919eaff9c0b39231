// The windows' headers show only typed calls: a window's controls and the
// handlers of their events are its own business. This reads every header of
// src/ and names each widget pointer or handler that a window class (one that
// derives, at any remove, from QWidget or QDialog) declares where others can
// reach it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Headers whose windows are still being given private controls on another
// branch; an entry goes once that work has come in.
const std::set<std::string> Pending = {};

struct TMember {
    std::string Access; // "public", "protected", "private" or "signals"
    std::string Text;   // the declaration, blanks folded, without its body
    int Line = 0;
};

struct TClass {
    std::string Name;
    std::vector<std::string> Bases;
    std::vector<TMember> Members;
};

// The text with comments, string and character literals and preprocessor
// lines blanked out (line breaks kept, for the line numbers), and the Qt
// macros that end without a semicolon removed.
std::string Code(const std::string &text)
{
    std::string code;
    code.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const char next = k + 1 < text.size() ? text[k + 1] : '\0';
        if (c == '/' && next == '/') {
            while (k < text.size() && text[k] != '\n')
                ++k;
            code += '\n';
        } else if (c == '/' && next == '*') {
            for (k += 2; k + 1 < text.size() && !(text[k] == '*' && text[k + 1] == '/'); ++k)
                code += text[k] == '\n' ? '\n' : ' ';
            ++k;
        } else if (c == '"' || c == '\'') {
            code += c;
            for (++k; k < text.size() && text[k] != c; ++k) {
                if (text[k] == '\\')
                    ++k;
            }
            code += c;
        } else {
            code += c;
        }
    }
    static const std::regex preprocessor(R"(^[ \t]*#[^\n]*)", std::regex::multiline);
    static const std::regex macro(R"(^[ \t]*Q_(OBJECT|GADGET)[ \t]*$)", std::regex::multiline);
    return std::regex_replace(std::regex_replace(code, preprocessor, ""), macro, "");
}

std::string Folded(const std::string &text)
{
    std::istringstream words(text);
    std::string folded, word;
    while (words >> word)
        folded += (folded.empty() ? "" : " ") + word;
    return folded;
}

// The classes of a header, with the declarations in their own scope (not
// those of nested types or of inline bodies).
std::vector<TClass> Classes(const std::string &text)
{
    static const std::regex head(R"(^(?:template\s*<[^>]*>\s*)?(class|struct)\s+(\w+)(?:\s+final)?\s*(?::\s*(.*))?$)");
    static const std::regex base(R"((?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)(?:<[^>]*>)?)");
    static const std::regex label(R"(^(public|protected|private)(\s+(slots|Q_SLOTS))?$|^(signals|Q_SIGNALS)$)");

    struct TScope {
        int Class = -1; // index into classes, or -1 for any other braces
        std::string Access;
    };
    std::vector<TClass> classes;
    std::vector<TScope> scopes{{}};
    const std::string code = Code(text);
    std::string pending;
    int line = 1, start = 0;

    const auto declare = [&] {
        const TScope &scope = scopes.back();
        const std::string folded = Folded(pending);
        if (scope.Class >= 0 && !folded.empty())
            classes[static_cast<std::size_t>(scope.Class)].Members.push_back({scope.Access, folded, start});
    };
    for (const char c : code) {
        if (c == '\n')
            ++line;
        if (pending.find_first_not_of(" \t\n") == std::string::npos && c != ' ' && c != '\t' && c != '\n')
            start = line;
        if (c == '{') {
            std::smatch m;
            const std::string folded = Folded(pending);
            TScope opened;
            if (std::regex_match(folded, m, head)) {
                TClass found{m[2], {}, {}};
                const std::string bases = m[3];
                for (auto it = std::sregex_iterator(bases.begin(), bases.end(), base); it != std::sregex_iterator();
                     ++it) {
                    if (!(*it)[1].str().empty())
                        found.Bases.push_back((*it)[1]);
                }
                opened = {static_cast<int>(classes.size()), m[1] == "struct" ? "public" : "private"};
                classes.push_back(found);
            } else {
                declare(); // an inline body or a braced initialiser: the declaration before it
            }
            scopes.push_back(opened);
            pending.clear();
        } else if (c == '}') {
            if (scopes.size() > 1)
                scopes.pop_back();
            pending.clear();
        } else if (c == ';') {
            declare();
            pending.clear();
        } else if (c == ':' && std::regex_match(Folded(pending), label)) {
            const std::string word = Folded(pending);
            const bool signals = word == "signals" || word == "Q_SIGNALS";
            scopes.back().Access = signals ? "signals" : word.substr(0, word.find(' '));
            pending.clear();
        } else {
            pending += c;
        }
    }
    return classes;
}

// What a declaration in reach of other code must not be: a pointer to a Qt
// object or to one of the program's own (a control, a series, an action), or
// a handler named as the event it answers.
bool Hidden(const std::string &declaration)
{
    static const std::regex excluded(R"(^(using|typedef|friend|enum|static_assert)\b)");
    static const std::regex pointer(R"(\b(Q|T)[A-Z]\w*\s*\*|\bQPointer\s*<)");
    // Handlers take nothing, but for the keys typed into a field.
    static const std::regex handler(
        R"(\b[A-Z]\w*((Click|DblClick|Change|Exit|Enter|Show|Activate|Create|CloseQuery)\s*\(\s*\)|KeyPress\s*\())");
    if (std::regex_search(declaration, excluded))
        return false;
    const std::size_t paren = declaration.find('(');
    const std::size_t assign = declaration.find('=');
    const bool function = paren != std::string::npos && (assign == std::string::npos || paren < assign);
    if (function)
        return std::regex_search(declaration.substr(0, declaration.find(')') + 1), handler);
    return std::regex_search(declaration.substr(0, assign), pointer);
}

// Each class of headers that derives from a widget, by name.
std::set<std::string> Windows(const std::map<std::string, std::vector<TClass>> &headers)
{
    std::set<std::string> windows = {"QWidget", "QDialog", "QMainWindow"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &[file, classes] : headers) {
            for (const TClass &c : classes) {
                for (const std::string &b : c.Bases) {
                    if (windows.count(b) && windows.insert(c.Name).second)
                        grew = true;
                }
            }
        }
    }
    return windows;
}

// "file:line: Class: declaration" for each widget pointer or handler that a
// window declares in a public section.
std::vector<std::string> PublicControls(const std::map<std::string, std::vector<TClass>> &headers)
{
    const std::set<std::string> windows = Windows(headers);
    std::vector<std::string> found;
    for (const auto &[file, classes] : headers) {
        for (const TClass &c : classes) {
            if (!windows.count(c.Name))
                continue;
            for (const TMember &m : c.Members) {
                if (m.Access == "public" && Hidden(m.Text))
                    found.push_back(file + ":" + std::to_string(m.Line) + ": " + c.Name + ": " + m.Text);
            }
        }
    }
    return found;
}

std::string ReadText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Layout, WindowHeadersFlagPublicControlsAndHandlersOnly)
{
    const std::string base = "class TBase : public QDialog {\n    Q_OBJECT\npublic:\n    TBase();\n};\n";
    struct {
        const char *name;
        std::string header;
        std::vector<std::string> found;
    } const cases[] = {
        {"public widget pointers, handlers and a slot, through a base", base + R"(class TWin : public TBase {
    Q_OBJECT
public:
    QPushButton *OkButton = nullptr;
    std::array<QLineEdit *, 3> Field{};
    TCoursePicker *CourseField;
    void OkButtonClick();
    bool DateFieldKeyPress(QLineEdit *field, QChar key);
public slots:
    void Exit1Click() { close(); }
};
)",
         {"x.h:9: TWin: QPushButton *OkButton = nullptr", "x.h:10: TWin: std::array<QLineEdit *, 3> Field",
          "x.h:11: TWin: TCoursePicker *CourseField", "x.h:12: TWin: void OkButtonClick()",
          "x.h:13: TWin: bool DateFieldKeyPress(QLineEdit *field, QChar key)", "x.h:15: TWin: void Exit1Click()"}},
        {"typed calls, signals, and what is private or protected", base + R"(class TWin final : public TBase {
    Q_OBJECT
public:
    // OkButtonClick() {
    void ShowPage(const QString &page);
    void OpenToChange(TForm *opener);
    TForm *Opener() const { return o; }
    using TSource = std::function<void(QWidget *)>;
    const QString Name = QStringLiteral("{");
    struct TRow { QLabel *Label; };
signals:
    void kindChanged();
protected:
    void FormShow() override;
private:
    QPushButton *OkButton = nullptr;
    void OkButtonClick();
};
)",
         {}},
        {"a class that is no window", "struct TRun {\n    QWidget *Parent = nullptr;\n    void RunClick();\n};\n", {}},
        {"a struct of a window, public by default", "struct TPanel : QWidget {\n    QLabel *Caption = nullptr;\n};\n",
         {"x.h:2: TPanel: QLabel *Caption = nullptr"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicControls({{"x.h", Classes(c.header)}}), c.found) << c.name;
}

TEST(Layout, WindowsKeepTheirControlsAndHandlersPrivate)
{
    const std::filesystem::path root = FAIRLARK_SOURCE_DIR;
    std::map<std::string, std::vector<TClass>> headers;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        if (entry.path().extension() == ".h")
            headers[entry.path().lexically_relative(root).generic_string()] = Classes(ReadText(entry.path()));
    }
    ASSERT_TRUE(headers.count("src/ui/form.h")) << "the headers are read from " << root;
    ASSERT_TRUE(Windows(headers).count("TMainForm"));
    std::string faults;
    for (const std::string &found : PublicControls(headers)) {
        if (!Pending.count(found.substr(0, found.find(':'))))
            faults += "\n  " + found;
    }
    EXPECT_EQ(faults, "") << "widget pointers or handlers in a public section of a window";
}
