#pragma once

#include "basic/DynArray.h"
#include "pengui/BoundingBoxDefaultChecker.h"
#include "pengui/ControlInterface.h"
#include "pengui/FrameStrip.h"
#include "pengui/KeyVelocityDefaultMapper.h"
#include "pengui/PicFrame.h"

#include <array>

namespace pengui
{

// The on-screen keyboard: keys drawn from the frames of their button type,
// hit by the type's box, given a velocity by the type's mapper. Mouse
// presses, glissandos and releases become note events for the listeners
// (custom event 1 note on, 2 note off, with a NoteEvent); the owner lights
// keys by note code to show incoming notes.
//
// Hit testing takes the first key that holds the point and drawing goes
// from the last key to the first, so a key that covers others (a black key
// over white ones) is listed before them. Indexes outside the types, keys
// or frames are ignored.
class PianoKeyboard : public ControlInterface
{
public:
	static constexpr int NBR_BUTTON_TYPES = 36;
	static constexpr long EVENT_NOTE_ON = 1;
	static constexpr long EVENT_NOTE_OFF = 2;

	typedef PicFrame ButtonFrame;

	class ButtonDesc
	{
	public:
		FrameStrip frame_strip { 2 };
		BoundingBoxDefaultChecker hit_box;
		KeyVelocityDefaultMapper velocity_mapper;
	};

	class KeyInfo
	{
	public:
		int type = 0;
		int overlay_type = -1;   // -1: no overlay
		int note_code = 0;
		float overlay_intensity = 0;
		bool pressed_flag = false;
		int x = 0;
		int y = 0;
		double display_val = 0.0;   // 0 released, 1 pressed
	};

	// The payload of the note events; velocity 1 for note-offs.
	class NoteEvent
	{
	public:
		int note_code = 0;
		bool user_flag = false;   // caused by the mouse, not by the owner
		float velocity = 1.0f;
	};

	PianoKeyboard() = default;
	~PianoKeyboard() override = default;

	// Keeps the existing keys.
	void set_nbr_keys(int nbr_keys);
	int get_nbr_keys() const { return int(_key_arr.size()); }
	void set_key_info(int key, int type, int overlay_type, int note_code, int x, int y);
	void change_type(int key, int type, int overlay_type);
	void set_overlay_intensity(int key, float intensity);
	float get_overlay_intensity(int key) const;
	// Null outside the keys.
	KeyInfo const* get_key_info(int key) const;

	// A new count drops the type's pictures: set them afterwards.
	void set_key_nbr_frames(int type, int nbr_frames);
	void set_key_pic(int type, int frame, Picture const& pic);
	void remove_key_pic(int type, int frame);
	void set_key_hit_box(int type, BoundingBoxDefaultChecker const& box);
	void set_velocity_mapper(int type, KeyVelocityDefaultMapper const& mapper);
	void set_mask_pic(Picture const& pic) { _mask_pic = pic; }
	void remove_mask_pic() { _mask_pic = Picture(); }
	Picture const& get_mask_pic() const { return _mask_pic; }
	void set_toggle_mode(bool flag) { _toggle_flag = flag; }

	void set_note_on(int key, float velocity, bool user_flag);
	void set_note_off(int key, bool user_flag);
	// -1 when no key has the code.
	int find_index_by_code(int code) const;
	// These act on the first key with the code, as the owner (user false).
	void set_note_on_code(int code);
	void set_note_off_code(int code);
	void set_note_on_off_code(int code, bool on_flag);
	void set_all_notes_off();
	// True when a key was pressed.
	bool release_all_keys(bool user_flag);
	// True when the mouse held a key.
	bool release_latest_pressed_key();

	int get_latest_key() const { return _latest_key; }
	bool is_capturing() const { return _capture_flag; }

	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	int redraw(Redraw& msg) override;
	int mouse_capture_lost(MouseCaptureLost& msg) override;
	int mouse_move(MouseMove& msg) override;
	int mouse_click(MouseClick& msg) override;

private:
	bool is_key(int key) const { return key >= 0 && key < get_nbr_keys(); }
	static bool is_type(int type) { return type >= 0 && type < NBR_BUTTON_TYPES; }
	void send_note(long code, int key, bool user_flag, float velocity);
	void release_latest_key();
	// pos in window coordinates.
	void hit_test(Coord2D const& pos);
	void press_hit_key(int key, float velocity);
	void draw_type(int type, double display_val, float opacity, Rect const& zone,
	               RenderingBufferInterface& buf) const;

	std::array<ButtonDesc, NBR_BUTTON_TYPES> _type_arr;
	basic::DynArray<KeyInfo> _key_arr;
	Picture _mask_pic;
	int _latest_key = -1;
	bool _capture_flag = false;
	bool _toggle_flag = false;
};

}  // namespace pengui
