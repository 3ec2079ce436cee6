#pragma once

#include <cstdint>
#include <string>

namespace brn::zgeo
{
class Bundle;
class Rect;
}

namespace brn::zwin
{
class Bitmap;
}

namespace brn::pinst
{

class Engine;
class WidgetWindow;

// What a script creates with a gui command: a GUI-thread object that owns the
// frames and primitives of one visible thing, knows the engine it reports to
// and the reference the script names it by. Widgets other than windows live
// in the window that was current when they were bound.
//
// The script's changes reach a widget through the script_ calls below; a
// widget of another kind than the command is for ignores them, which is what
// the base's hooks do.
class WidgetBase
{
public:
	WidgetBase() = default;
	virtual ~WidgetBase() = default;

	WidgetBase(WidgetBase const&) = delete;
	WidgetBase& operator=(WidgetBase const&) = delete;

	// Once, right after construction and before any dress or layout.
	void bind(Engine& engine, int32_t ref);
	int32_t get_ref() const { return _ref; }
	Engine& use_engine() const { return *_engine_ptr; }

	// Puts the widget on screen; the engine calls it at the synchronisation
	// that follows the creation.
	virtual void show() = 0;

	// Codes 10, 11, 12, 13, 14 and 21, by reference.
	void script_set_image(std::string const& path) { do_script_set_image(path); }
	void script_set_flip_flop(bool on_flag) { do_script_set_flip_flop(on_flag); }
	void script_set_text(std::string const& text) { do_script_set_text(text); }
	// False, text untouched, for a widget that holds no editable text.
	bool script_get_text(std::string& text) const { return do_script_get_text(text); }
	void script_stop_glowing() { do_script_stop_glowing(); }
	// Fractions come clamped to 0..1, NaN as 0.
	void script_set_progress(float fraction) { do_script_set_progress(fraction); }
	void script_set_progress_span(int32_t from, int32_t to, int32_t of) { do_script_set_progress_span(from, to, of); }

	// What the keyboard does with the widget when it has the focus: Space
	// presses a button and toggles a check box, a text field edits, and the
	// scroll keys move a scroll view.
	enum KeyRole
	{
		KeyRole_NONE = 0,
		KeyRole_BUTTON,
		KeyRole_TOGGLE,
		KeyRole_TEXT,
		KeyRole_SCROLL
	};
	KeyRole get_key_role() const { return do_get_key_role(); }
	// Where the focus ring goes round, in the window's coordinates; false
	// while the widget has no area.
	bool get_key_rect(zgeo::Rect& rect) const { return do_get_key_rect(rect); }
	// A click made with the keyboard.
	void key_activate() { do_key_activate(); }
	// The focus came by the keyboard: a text field starts editing.
	void key_focus() { do_key_focus(); }
	// A scroll key (a zwin::Key_KeyMap code); false when it moves nothing.
	bool key_scroll(int32_t key_code) { return do_key_scroll(key_code); }

protected:
	// The window the widget goes into: the engine's current one. Null when
	// there is none (the engine refuses such creations before binding).
	WidgetWindow* use_window() const;
	// Slot 0 of the current window's bundle view takes the frames and
	// primitives of every widget.
	zgeo::Bundle& use_bundle() const;
	// Reads a picture whole through the engine ("rsrc://" or "file://") and
	// decodes it premultiplied into the bitmap. False, the bitmap untouched,
	// when nothing could be read; what the decoder makes of bytes that are no
	// picture is kept (an empty bitmap, as a rule). A picture of the
	// installer's own that is missing or damaged is told (Engine::tell_damaged)
	// with what shows instead, unless the caller tells it itself.
	bool load_picture(zwin::Bitmap& bitmap, std::string const& path, bool tell_flag = true) const;
	void tell_bad_picture(std::string const& path, char const* instead_0) const;

	virtual void do_bind() {}

	virtual void do_script_set_image(std::string const& /*path*/) {}
	virtual void do_script_set_flip_flop(bool /*on_flag*/) {}
	virtual void do_script_set_text(std::string const& /*text*/) {}
	virtual bool do_script_get_text(std::string& /*text*/) const { return false; }
	virtual void do_script_stop_glowing() {}
	virtual void do_script_set_progress(float /*fraction*/) {}
	virtual void do_script_set_progress_span(int32_t /*from*/, int32_t /*to*/, int32_t /*of*/) {}

	virtual KeyRole do_get_key_role() const { return KeyRole_NONE; }
	virtual bool do_get_key_rect(zgeo::Rect& /*rect*/) const { return false; }
	virtual void do_key_activate() {}
	virtual void do_key_focus() {}
	virtual bool do_key_scroll(int32_t /*key_code*/) { return false; }

private:
	Engine* _engine_ptr = nullptr;
	int32_t _ref = 0;
};

}  // namespace brn::pinst
