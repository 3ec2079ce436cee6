#pragma once

#include "brn/pinst/FrameTextField.h"
#include "brn/pinst/WidgetBase.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zgeo/widget/WidgetKeyboardFocusBase.h"
#include "brn/zwin/AutoFramePtr.h"
#include "brn/zwin/Scripture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brn::task
{
class Event;
}

namespace brn::zani
{
class LayerClip;
class SprungBitmap;
class TextField;
}

namespace brn::pinst
{

// The script's text input: a nine-slice background with text over it,
// clipped to its rectangle, wrapping at its width without scrolling. The
// frame edits the text; the widget turns the frame's events into the text
// primitive's caret, selection and text. Takes part in the keyboard-focus
// chain. GUI thread.
class WidgetTextField
:	public WidgetBase
,	public zgeo::WidgetKeyboardFocusBase
{
public:
	WidgetTextField() = default;
	~WidgetTextField() override;

	// Create command: sprung path, x, y, width, height of its centre, then
	// x, y, width, height of the field, font name and size.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	// The background is sprung_path + ".png", cut around its centre.
	void dress(std::string const& sprung_path, int sprung_x, int sprung_y, int sprung_w, int sprung_h, std::string const& font_name, int font_size);
	void layout(int x, int y, int width, int height);
	void show() override;
	std::string get_text() const;
	void set_text(std::string const& text);

	void handle_frame_text_field_event(FrameTextField::Event& event);

	FrameTextField& use_frame() const { return *_frame; }
	zani::TextField& use_text_prim() const { return *_text_prim; }

protected:
	void do_bind() override;
	zwin::Frame& do_get_keyboard_focus_sensitive_frame() override;

	void do_script_set_text(std::string const& text) override { set_text(text); }
	bool do_script_get_text(std::string& text) const override;
	KeyRole do_get_key_role() const override { return KeyRole_TEXT; }
	bool do_get_key_rect(zgeo::Rect& rect) const override;
	void do_key_focus() override;

private:
	zani::AutoPrimPtr<zani::LayerClip> _layer_prim;
	zani::AutoPrimPtr<zani::SprungBitmap> _back_prim;
	zani::AutoPrimPtr<zani::TextField> _text_prim;
	zwin::AutoFramePtr<FrameTextField> _frame;
	zwin::Scripture _scripture;
};

}  // namespace brn::pinst
