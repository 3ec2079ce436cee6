#include "brn/pinst/WidgetTextField.h"

#include "brn/task/Event.h"
#include "brn/zani/Curve.h"
#include "brn/zani/LayerClip.h"
#include "brn/zani/SprungBitmap.h"
#include "brn/zani/TextField.h"
#include "brn/pinst/Engine.h"
#include "brn/zgeo/Rect.h"
#include "brn/zgeo/widget/Bundle.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/View.h"
#include "brn/zwin/freetype/FontManager.h"

#include <algorithm>

namespace brn::pinst
{

namespace
{

// Half a second shown, half a second hidden: the curve jumps at the start of
// each keyframe.
constexpr double CARET_BLINK_HALF_S = 0.5;

// Clear of the field's frame: the text never touches its edges.
const zgeo::Point TEXT_INSET(6, 5);

const zwin::Color CARET_SHOWN(1.f, 0.f);
const zwin::Color CARET_HIDDEN(0.f, 0.f);

}  // namespace

std::unique_ptr<WidgetBase> WidgetTextField::make(Engine& engine, int32_t ref, task::Event& event)
{
	const std::string sprung_path = event.pop<std::string>();
	int32_t v [8] {};
	for (int32_t& val : v)
	{
		val = event.pop<int32_t>();
	}
	const std::string font_name = event.pop<std::string>();
	const int32_t font_size = event.pop<int32_t>();
	auto widget = std::make_unique<WidgetTextField>();
	widget->bind(engine, ref);
	widget->dress(sprung_path, v [0], v [1], v [2], v [3], font_name, font_size);
	widget->layout(v [4], v [5], v [6], v [7]);
	return widget;
}

// The frame goes before the text it edits, and tells this widget nothing on
// its way out: letting go of the focus it holds is reported as a loss.
WidgetTextField::~WidgetTextField()
{
	if (_frame)
	{
		_frame->set_delegate(util::Delegate());
	}
	_frame.reset();
	// The caret of a field let go while it edits blinks forever: stopped,
	// or the text would stay on the next page.
	if (_text_prim.get() != nullptr)
	{
		_text_prim->stop();
	}
}

void WidgetTextField::do_bind()
{
	zgeo::Bundle& bundle = use_bundle();
	_layer_prim.reset(new zani::LayerClip);
	_layer_prim->visibility = false;
	bundle.get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(*_layer_prim);
	_back_prim.reset(new zani::SprungBitmap);
	_layer_prim->push_back(*_back_prim);
	_text_prim.reset(new zani::TextField);
	_text_prim->selection_color = zwin::Color(255, 255, 213, 0);
	_text_prim->origin = TEXT_INSET;
	_layer_prim->push_back(*_text_prim);
	_frame.reset(new FrameTextField(_scripture));
	_frame->set_bounds(zgeo::Size(0, 0));
	_frame->deactivate();
	util::Delegate delegate;
	delegate.set<WidgetTextField, FrameTextField::Event, &WidgetTextField::handle_frame_text_field_event>(*this);
	_frame->set_delegate(delegate);
	bundle.get_slot_frame(zgeo::BundleView::Plane_WORKSPACE)->insert_top(*_frame);
}

void WidgetTextField::dress(std::string const& sprung_path, int sprung_x, int sprung_y, int sprung_w, int sprung_h, std::string const& font_name, int font_size)
{
	zwin::Bitmap bitmap;
	if (load_picture(bitmap, sprung_path + ".png") && bitmap.get_width() > 0 && bitmap.get_height() > 0)
	{
		_back_prim->bitmap.set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
		_back_prim->bitmap.signal();
	}
	_back_prim->sprung_rect = zgeo::Rect(zgeo::Point(float(sprung_x), float(sprung_y)), zgeo::Size(float(sprung_w), float(sprung_h)));
	_scripture.clear_state_font();
	// A name without a face yields no font: the text then draws nothing.
	if (zwin::Font* const font_ptr = zwin::FontManager::use_instance().get_font(font_name, float(font_size)))
	{
		_scripture.push_state_font(*font_ptr);
	}
	_text_prim->scripture = _scripture;
}

void WidgetTextField::layout(int x, int y, int width, int height)
{
	const zgeo::Point origin { float(x), float(y) };
	const zgeo::Size size { float(width), float(height) };
	_layer_prim->origin = origin;
	_layer_prim->clip_size = size;
	_back_prim->size = size;
	_text_prim->size = zgeo::Size(std::max(size._width - 2 * TEXT_INSET._x, 0.f), std::max(size._height - 2 * TEXT_INSET._y, 0.f));
	_frame->set_origin(origin);
	_frame->set_bounds(size);
	_frame->set_text_inset(TEXT_INSET);
}

void WidgetTextField::show()
{
	_layer_prim->visibility = true;
	_frame->activate();
}

std::string WidgetTextField::get_text() const
{
	return _scripture.get_utf8_str();
}

void WidgetTextField::set_text(std::string const& text)
{
	_frame->set(text);
}

bool WidgetTextField::do_script_get_text(std::string& text) const
{
	text = get_text();
	return true;
}

bool WidgetTextField::do_get_key_rect(zgeo::Rect& rect) const
{
	rect = zgeo::Rect(_frame->get_origin(), _frame->get_bounds());
	return ! rect.is_empty();
}

// As Tab from a chained field does: the frame takes the focus once the
// window's current input is done, and starts editing with all selected.
void WidgetTextField::do_key_focus()
{
	if (zwin::View* const view_ptr = _frame->get_view_ptr())
	{
		view_ptr->give_keyboard_focus(*_frame);
	}
}

zwin::Frame& WidgetTextField::do_get_keyboard_focus_sensitive_frame()
{
	return *_frame;
}

void WidgetTextField::handle_frame_text_field_event(FrameTextField::Event& event)
{
	zani::TextField& prim = *_text_prim;
	switch (event._type)
	{
	case FrameTextField::Event::Type_BEGIN_EDIT:
		// However the editing began (a click, Tab), the focus ring is here.
		use_engine().notify_key_focus(*this);
		prim.caret_color.mt_stop();
		prim.caret_color.push(CARET_SHOWN, CARET_BLINK_HALF_S, &zani::inverse_step);
		prim.caret_color.push(CARET_HIDDEN, CARET_BLINK_HALF_S, &zani::inverse_step);
		prim.caret_color.loop();
		break;
	case FrameTextField::Event::Type_END_EDIT:
		prim.caret_color = CARET_HIDDEN;
		// The selection goes with the focus: only the field being edited
		// shows one. The frame keeps its positions; the next edit selects
		// anew.
		prim.anchor_pos = int32_t(event._caret_pos);
		prim.caret_pos = int32_t(event._caret_pos);
		break;
	case FrameTextField::Event::Type_TEXT_CHANGED:
		prim.anchor_pos = int32_t(event._anchor_pos);
		prim.caret_pos = int32_t(event._caret_pos);
		prim.scripture = _scripture;
		break;
	case FrameTextField::Event::Type_SELECTION_CHANGED:
		prim.anchor_pos = int32_t(event._anchor_pos);
		prim.caret_pos = int32_t(event._caret_pos);
		break;
	default:
		break;
	}
}

}  // namespace brn::pinst
