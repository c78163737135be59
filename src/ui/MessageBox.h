#pragma once
#include <string>

// The one widget of the menu screens: banner, label, push button, choice
// button, momentary button or one-line text entry field, by its flags.
class CMessageBox {
public:
    CMessageBox();
    virtual ~CMessageBox();

    void Reset(int fontBase, void* dc);
    void SetPosition(float x, float y);
    void SetSize(float width, float height);
    void SetColor(float red, float green, float blue);
    void SetTextColor(float red, float green, float blue);
    void SetDepth(int depth);
    void SetText(const std::string& text);
    std::string GetText() const;
    float TextX() const;
    float TextY() const;
    void Print(const char* format, ...) const;
    void Draw() const;
    // The bright frame round the widget that has the keyboard or pad focus,
    // just outside its box.
    void DrawFocusFrame() const;
    // The colours the face and the text are drawn in: the widget's own, the
    // face made darker under light letters or dark letters made darker, just
    // enough that the raised text reads on its face at 4.5:1 or better.
    void DrawnColors(float face[3], float text[3]) const;

    float m_x;
    float m_y;
    float m_width;
    float m_height;
    float m_red, m_green, m_blue;
    std::string m_text;
    float m_textRed, m_textGreen, m_textBlue;
    int m_depth;
    bool m_pressed;
    bool m_clickable;
    bool m_flat;
    bool m_momentary;
    bool m_textEntry;
    bool m_shadow;
    void* m_dc;
    int m_fontBase;

    // A text too wide for its box is drawn no smaller than this, times the
    // font's size; below it, it is wrapped (or, in one line, overruns).
    static constexpr float kSmallestText = 0.7f;
    // How far right of a raised button's text its shadow is drawn.
    static constexpr float kShadowDx = 0.15f;
    // How the text is drawn in the box: its scale, and where its line breaks
    // (npos: one line), the lines `lineHeight` menu units apart.
    struct TextFit {
        float scale = 1.0f;
        size_t split = std::string::npos;
        float lineHeight = 0.0f;
    };
    // `width`: the text's width in pixels at full size.
    TextFit FitText(float width) const;

private:

    // Prints the text centred on the box, moved by (dx, dy), at depth z.
    void PrintText(float dx, float dy, float z) const;
};

// Contrast as the accessibility guides measure it: relative luminance of
// sRGB colours (components 0..1), and the ratio of the lighter to the
// darker, 1 to 21.
float RelativeLuminance(float red, float green, float blue);
float ContrastRatio(float lum1, float lum2);
