#pragma once

#include <string>

#include "engine/renderer/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/text/TextMetrics.h"

namespace engine {

// A text label. Its content size is the measured text (FreeType metrics of the font file found
// through the search paths, or the fixed fallback model of TextMetrics.h when the file is
// missing), or the fixed dimensions when set; a zero dimension follows the text.
class Label : public Node {
 public:
  static Label* create();
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  // The platform's font renderer with a named font: the same measuring, looked up the same way.
  static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                     float fontSize, const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);

  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  void setFont(const std::string& fontFile, float fontSize);
  const std::string& getFontName() const { return _fontName; }
  float getFontSize() const { return _fontSize; }
  bool isSystemFont() const { return _systemFont; }

  void setTextColor(const Color4B& color) { _textColor = color; }
  const Color4B& getTextColor() const { return _textColor; }

  void setAlignment(TextHAlignment h) { _hAlignment = h; }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { _hAlignment = h; }
  void setVerticalAlignment(TextVAlignment v) { _vAlignment = v; }
  TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
  TextVAlignment getVerticalAlignment() const { return _vAlignment; }

  void setDimensions(float width, float height);
  Size getDimensions() const { return _dimensions; }

  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                    int blurRadius = 0);
  void disableShadow() { _shadow = false; }
  bool isShadowEnabled() const { return _shadow; }
  const Color4B& getShadowColor() const { return _shadowColor; }
  Size getShadowOffset() const { return _shadowOffset; }

  // The text broken into lines, as drawn.
  const TextLayout& getTextLayout() const { return _layout; }

  void draw(DrawList& list, const AffineTransform& transform) override;

 private:
  static Label* make(const std::string& text, const std::string& font, float fontSize,
                     const Size& dimensions, TextHAlignment h, TextVAlignment v, bool system);
  void relayout();

  std::string _text;
  std::string _fontName;
  std::string _fontPath;
  InternedString _fontKey;  // what draw commands name: the path, or the name when unresolved
  float _fontSize = 12;
  bool _systemFont = false;
  Color4B _textColor = Color4B::WHITE;
  TextHAlignment _hAlignment = TextHAlignment::LEFT;
  TextVAlignment _vAlignment = TextVAlignment::TOP;
  Size _dimensions;
  bool _shadow = false;
  Color4B _shadowColor;
  Size _shadowOffset;
  int _shadowBlur = 0;
  TextLayout _layout;
};

}  // namespace engine
