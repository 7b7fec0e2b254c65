/*
 * Builds text labels, measures them and records their draw commands. Changes of text, font or
 * dimensions end in relayout, which breaks the text into lines and sets the node's content size.
 * draw measures nothing: it passes on that content size, the font key, the alignment and the
 * colours, with the shadow's command ahead of the text's.
 */
#include "engine/nodes/Label.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/resources/ResourceAccess.h"

namespace engine {

Label* Label::create() {
  return createAutoreleased<Label>();
}

// Fields are set directly and setFont comes last, because its relayout reads the text and
// dimensions: the label is measured once, with everything in place.
Label* Label::make(const std::string& text, const std::string& font, float fontSize,
                   const Size& dimensions, TextHAlignment h, TextVAlignment v, bool system) {
  Label* label = create();
  if (!label) return nullptr;
  label->_systemFont = system;
  label->_hAlignment = h;
  label->_vAlignment = v;
  label->_dimensions = dimensions;
  label->_text = text;
  label->setFont(font, fontSize);
  return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return make(text, fontFile, fontSize, dimensions, h, v, false);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return make(text, font, fontSize, dimensions, h, v, true);
}

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Label::setString(const std::string& text) {
  // Equal text is skipped only once a layout has lines; a label fresh from create() is still
  // measured, even for an empty string.
  if (text == _text && !_layout.lines.empty()) return;
  _text = text;
  relayout();
}

void Label::setFont(const std::string& fontFile, float fontSize) {
  _fontName = fontFile;
  // An empty name is not looked up and gives no warning; the path just stays empty.
  _fontPath = fontFile.empty() ? "" : resolveResourcePath(fontFile);
  if (!fontFile.empty() && _fontPath.empty()) {
    log("Label: font %s not found, using fixed metrics", fontFile.c_str());
  }
  // An unresolved font still gives draw commands its name, while relayout measures with the empty
  // path.
  _fontKey = _fontPath.empty() ? _fontName : _fontPath;
  // Zero or a negative size keeps the current one, 12 at first.
  if (fontSize > 0) _fontSize = fontSize;
  relayout();
}

// No relayout here: alignment takes no part in measuring, and draw reads it afresh.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  _hAlignment = h;
  _vAlignment = v;
}

void Label::setDimensions(float width, float height) {
  // Negative values become 0, which lets that side follow the text.
  _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
  relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  _shadow = true;
  _shadowColor = color;
  _shadowOffset = offset;
  _shadowBlur = blurRadius;
}

// The fixed width also goes to the line breaking. With dimensions 200 x 0 and text measured at 150
// x 40, the content size becomes 200 x 40.
void Label::relayout() {
  _layout = layoutText(_fontPath, _fontSize, _text, _dimensions.width);
  Size size = _layout.size;
  if (_dimensions.width > 0) size.width = _dimensions.width;
  if (_dimensions.height > 0) size.height = _dimensions.height;
  setContentSize(size);
}

}  // namespace engine

namespace engine {

void Label::draw(DrawList& list, const AffineTransform& nodeToWorld) {
  if (_text.empty()) return;
  TextCommand text;
  text.transform = nodeToWorld;
  text.fontFile = _fontKey;
  text.fontSize = _fontSize;
  text.hAlignment = _hAlignment;
  text.vAlignment = _vAlignment;
  text.dimensions = getContentSize();
  uint8_t opacity = getDisplayedOpacity();
  if (_shadow) {
    TextCommand shadow = text;
    shadow.transform = nodeToWorld.translate(_shadowOffset.width, _shadowOffset.height);
    // Only opacity affects the shadow, not the node's tint: alpha 128 at opacity 128 gives 128 *
    // 128 / 255 = 64.
    shadow.color = Color4B(_shadowColor.r, _shadowColor.g, _shadowColor.b,
                           static_cast<uint8_t>(_shadowColor.a * opacity / 255));
    list.addText(shadow, _text);
  }
  // The text colour, tinted by the node's displayed colour.
  const Color3B& tint = getDisplayedColor();
  text.color = Color4B(static_cast<uint8_t>(_textColor.r * tint.r / 255),
                       static_cast<uint8_t>(_textColor.g * tint.g / 255),
                       static_cast<uint8_t>(_textColor.b * tint.b / 255),
                       static_cast<uint8_t>(_textColor.a * opacity / 255));
  list.addText(text, _text);
}

}  // namespace engine
