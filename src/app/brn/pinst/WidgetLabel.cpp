/*
 * Builds a text label from two primitives, a text field inside a clipping layer, using the values
 * of a create command. The clip carries the position and the visibility, so moving or showing the
 * label is done on that layer. The string and its font live in _text; both dress and set_text edit
 * it and then assign it to the text field again.
 */
#include "brn/pinst/WidgetLabel.h"

#include "brn/task/Event.h"
#include "brn/zani/LayerClip.h"
#include "brn/zani/TextField.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/freetype/FontManager.h"

namespace brn::pinst
{

std::unique_ptr<WidgetBase> WidgetLabel::make(Engine& engine, int32_t ref, task::Event& event)
{
	// Popped into named locals because the pops must run in the command's order, and C++ leaves
	// the order of call arguments open.
	const int32_t x = event.pop<int32_t>();
	const int32_t y = event.pop<int32_t>();
	const int32_t width = event.pop<int32_t>();
	const int32_t height = event.pop<int32_t>();
	const std::string text = event.pop<std::string>();
	const std::string font_name = event.pop<std::string>();
	const int32_t font_size = event.pop<int32_t>();
	auto widget = std::make_unique<WidgetLabel>();
	widget->bind(engine, ref);
	// bind has to come first: this call and the two after it write to primitives that do_bind
	// creates.
	widget->dress(font_name, font_size);
	widget->layout(x, y, width, height);
	widget->set_text(text);
	return widget;
}

void WidgetLabel::do_bind()
{
	_clip.reset(new zani::LayerClip);
	_clip->visibility = false;
	use_bundle().get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(*_clip);
	_text_field.reset(new zani::TextField);
	_clip->push_back(*_text_field);
}

void WidgetLabel::dress(std::string const& font_name, int size)
{
	_text.clear_state_font();
	// A name without a face yields no font: the text then draws nothing.
	if (zwin::Font* const font_ptr = zwin::FontManager::use_instance().get_font(font_name, float(size)))
	{
		_text.push_state_font(*font_ptr);
	}
	_text_field->scripture = _text;
}

void WidgetLabel::layout(int x, int y, int width, int height)
{
	const zgeo::Size size { float(width), float(height) };
	_clip->origin = zgeo::Point(float(x), float(y));
	_clip->clip_size = size;
	_text_field->size = size;
}

void WidgetLabel::set_text(std::string const& text)
{
	_text.clear();
	_text.insert(0, text);
	_text.end_edit();
	_text_field->scripture = _text;
}

void WidgetLabel::show()
{
	_clip->visibility = true;
}

}  // namespace brn::pinst
