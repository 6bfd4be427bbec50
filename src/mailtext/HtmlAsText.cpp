#include "mailtext/HtmlAsText.h"

// libxml2's HTML parser: made for broken real-world HTML, decodes every named
// and numeric entity, and reads nothing from outside with HTML_PARSE_NONET.
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

namespace pelnor {

namespace {

// Elements whose content a reader never sees.
bool Hidden(std::string_view name) {
    for (std::string_view hidden :
         {"script", "style", "head", "title", "template", "svg", "iframe", "object"})
        if (name == hidden)
            return true;
    return false;
}

// Elements that stand apart from the text around them by a blank line, and
// those that start a line of their own.
bool Paragraph(std::string_view name) {
    for (std::string_view paragraph : {"p", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "table",
                                       "ul", "ol", "dl", "hr", "address", "figure", "fieldset"})
        if (name == paragraph)
            return true;
    return false;
}

bool Line(std::string_view name) {
    for (std::string_view line :
         {"div", "li", "tr", "dt", "dd", "section", "article", "header", "footer", "nav", "aside", "main",
          "center", "form", "figcaption", "caption", "body", "html"})
        if (name == line)
            return true;
    return false;
}

std::string_view NameOf(const xmlNode* node) {
    return node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Builds the text: runs of blanks become one, no more than one empty line in a row.
class TextBuilder {
public:
    void Words(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            std::size_t length = 1;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                blank_ = true;
            } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
                length = 2; // no-break space
                blank_ = true;
            } else if (const std::size_t invisible = Invisible(text.substr(i, 3))) {
                length = invisible;
            } else {
                if (blank_ && !AtLineStart())
                    out_ += ' ';
                blank_ = false;
                out_ += static_cast<char>(c);
            }
            i += length;
        }
    }
    std::size_t Size() const { return out_.size(); }
    std::string_view Since(std::size_t start) const {
        return std::string_view(out_).substr(std::min(start, out_.size()));
    }
    void Preformatted(std::string_view text) {
        out_.append(text);
        blank_ = false;
    }
    void LineBreak() {
        out_ += '\n';
        blank_ = false;
    }
    void StartLine() {
        if (!AtLineStart())
            LineBreak();
        blank_ = false;
    }
    void StartParagraph() {
        StartLine();
        if (out_.size() >= 2 && out_.compare(out_.size() - 2, 2, "\n\n") != 0)
            LineBreak();
    }
    std::string Take() {
        while (!out_.empty() && (out_.back() == '\n' || out_.back() == ' '))
            out_.pop_back();
        std::string text;
        int newlines = 0;
        for (char c : out_) {
            newlines = c == '\n' ? newlines + 1 : 0;
            if (newlines <= 2)
                text += c;
        }
        return text.empty() ? text : text + "\n";
    }

private:
    bool AtLineStart() const { return out_.empty() || out_.back() == '\n'; }
    // Zero-width characters that newsletters put between words to hide a preview.
    // The length of the one at the start of text, or 0.
    static std::size_t Invisible(std::string_view text) {
        if (text.substr(0, 2) == "\xCD\x8F") // combining grapheme joiner
            return 2;
        for (std::string_view zeroWidth : {"\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xEF\xBB\xBF"})
            if (text == zeroWidth)
                return 3;
        return 0;
    }

    std::string out_;
    bool blank_ = false;
};

void StartElement(const xmlNode* node, std::string_view name, TextBuilder& text) {
    if (name == "br")
        text.LineBreak();
    else if (Paragraph(name))
        text.StartParagraph();
    else if (Line(name))
        text.StartLine();
    else if (name == "td" || name == "th")
        text.Words(" ");
    if (name == "li")
        text.Words("- ");
    else if (name == "hr")
        text.Preformatted("----");
    else if (name == "img") {
        const std::string alt = Attribute(node, "alt");
        if (!alt.empty())
            text.Words(" [" + alt + "] ");
    }
}

void EndElement(const xmlNode* node, std::string_view name, std::string_view linkText, TextBuilder& text) {
    if (Paragraph(name))
        text.StartParagraph();
    else if (Line(name))
        text.StartLine();
    else if (name == "a") {
        std::string href = Attribute(node, "href");
        if (href.rfind("mailto:", 0) == 0)
            href.erase(0, 7);
        if (!href.empty() && href[0] != '#' && linkText.find(href) == std::string::npos)
            text.Words(" <" + href + ">");
    }
}

// Walked without recursion: mail may nest elements thousands deep.
void Walk(const xmlNode* root, TextBuilder& text) {
    struct Step {
        const xmlNode* Node;
        bool Leaving;
        std::size_t Start; // where the element's text began, when leaving it
    };
    std::vector<Step> steps{{root, false, 0}};
    int preformatted = 0;
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        const xmlNode* node = step.Node;
        const std::string_view name = NameOf(node);
        if (step.Leaving) {
            if (name == "pre")
                --preformatted;
            EndElement(node, name, text.Since(step.Start), text);
            continue;
        }
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            const char* content = reinterpret_cast<const char*>(node->content);
            if (content)
                preformatted > 0 ? text.Preformatted(content) : text.Words(content);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE && node->type != XML_DOCUMENT_NODE &&
            node->type != XML_HTML_DOCUMENT_NODE)
            continue;
        if (node->type == XML_ELEMENT_NODE) {
            if (Hidden(name))
                continue;
            StartElement(node, name, text);
            if (name == "pre")
                ++preformatted;
            steps.push_back({node, true, text.Size()});
        }
        // Children in reverse, so the first comes off the stack first.
        std::vector<const xmlNode*> children;
        for (const xmlNode* child = node->children; child; child = child->next)
            children.push_back(child);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            steps.push_back({*child, false, 0});
    }
}

} // namespace

std::string HtmlAsText(const std::string& html) {
    static std::once_flag started;
    std::call_once(started, [] { xmlInitParser(); });
    if (html.empty())
        return {};
    // The text is UTF-8 already: a <meta> naming another charset must not change that.
    htmlDocPtr document =
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                           HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE); // no depth limit: unclosed tags nest deep
    if (!document)
        return {};
    TextBuilder text;
    Walk(reinterpret_cast<const xmlNode*>(document), text);
    xmlFreeDoc(document);
    return text.Take();
}

} // namespace pelnor
