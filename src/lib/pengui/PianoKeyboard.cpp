/*
 * Shows a row of keys and turns mouse input or note codes into note-on and note-off events. Mouse
 * positions pass through hit_test() to press_hit_key(), which either toggles a key or plays one
 * held key at a time, tracked in _latest_key. Both mouse and program calls end in set_note_on()
 * and set_note_off(), which update the key, send the event and ask for a redraw. In the non-toggle
 * mode a capture keeps moves coming while the button is down, so a drag glides from key to key.
 */
#include "pengui/PianoKeyboard.h"

#include "basic/round_int.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseRelease.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"

#include <algorithm>
#include <cstddef>

namespace pengui
{

void PianoKeyboard::set_nbr_keys(int nbr_keys)
{
	_key_arr.resize_no_loss(std::size_t(std::max(nbr_keys, 0)));
	// Shrinking may remove the held key; forgetting it keeps later releases from using an index
	// past the end.
	if (!is_key(_latest_key))
	{
		_latest_key = -1;
	}
}

void PianoKeyboard::set_key_info(int key, int type, int overlay_type, int note_code, int x, int y)
{
	if (is_key(key))
	{
		KeyInfo& info = _key_arr[std::size_t(key)];
		info.type = type;
		info.overlay_type = overlay_type;
		info.note_code = note_code;
		info.x = x;
		info.y = y;
	}
}

void PianoKeyboard::change_type(int key, int type, int overlay_type)
{
	if (is_key(key))
	{
		_key_arr[std::size_t(key)].type = type;
		_key_arr[std::size_t(key)].overlay_type = overlay_type;
	}
}

void PianoKeyboard::set_overlay_intensity(int key, float intensity)
{
	if (is_key(key))
	{
		_key_arr[std::size_t(key)].overlay_intensity = intensity;
	}
}

float PianoKeyboard::get_overlay_intensity(int key) const
{
	return is_key(key) ? _key_arr[std::size_t(key)].overlay_intensity : 0.0f;
}

PianoKeyboard::KeyInfo const* PianoKeyboard::get_key_info(int key) const
{
	return is_key(key) ? &_key_arr[std::size_t(key)] : nullptr;
}

void PianoKeyboard::set_key_nbr_frames(int type, int nbr_frames)
{
	if (is_type(type))
	{
		_type_arr[std::size_t(type)].frame_strip.set_nbr_frames(nbr_frames);
	}
}

void PianoKeyboard::set_key_pic(int type, int frame, Picture const& pic)
{
	if (is_type(type))
	{
		_type_arr[std::size_t(type)].frame_strip.set_pic(frame, pic);
	}
}

void PianoKeyboard::remove_key_pic(int type, int frame)
{
	if (is_type(type))
	{
		_type_arr[std::size_t(type)].frame_strip.remove_pic(frame);
	}
}

void PianoKeyboard::set_key_hit_box(int type, BoundingBoxDefaultChecker const& box)
{
	if (is_type(type))
	{
		_type_arr[std::size_t(type)].hit_box = box;
	}
}

void PianoKeyboard::set_velocity_mapper(int type, KeyVelocityDefaultMapper const& mapper)
{
	if (is_type(type))
	{
		_type_arr[std::size_t(type)].velocity_mapper = mapper;
	}
}

// Does not check the key, so callers must. The event lives on the stack, and a listener must not
// keep its address after the call.
void PianoKeyboard::send_note(long code, int key, bool user_flag, float velocity)
{
	NoteEvent evt;
	evt.note_code = _key_arr[std::size_t(key)].note_code;
	evt.user_flag = user_flag;
	evt.velocity = velocity;
	send_custom_event(code, &evt);
}

void PianoKeyboard::set_note_on(int key, float velocity, bool user_flag)
{
	if (!is_key(key))
	{
		return;
	}
	// The pressed flag changes before the event and the display value after it, so a listener that
	// looks at the key during the call sees it down but with its old display value.
	_key_arr[std::size_t(key)].pressed_flag = true;
	send_note(EVENT_NOTE_ON, key, user_flag, velocity);
	_key_arr[std::size_t(key)].display_val = 1.0;
	invalidate_all();
}

void PianoKeyboard::set_note_off(int key, bool user_flag)
{
	if (!is_key(key))
	{
		return;
	}
	_key_arr[std::size_t(key)].pressed_flag = false;
	send_note(EVENT_NOTE_OFF, key, user_flag, 1.0f);
	_key_arr[std::size_t(key)].display_val = 0.0;
	invalidate_all();
}

int PianoKeyboard::find_index_by_code(int code) const
{
	for (int key = 0; key < get_nbr_keys(); ++key)
	{
		// If several keys share a code, the lowest index answers.
		if (_key_arr[std::size_t(key)].note_code == code)
		{
			return key;
		}
	}
	return -1;
}

void PianoKeyboard::set_note_on_code(int code)
{
	set_note_on_off_code(code, true);
}

void PianoKeyboard::set_note_off_code(int code)
{
	set_note_on_off_code(code, false);
}

void PianoKeyboard::set_note_on_off_code(int code, bool on_flag)
{
	int const key = find_index_by_code(code);
	if (key < 0)
	{
		return;
	}
	if (on_flag)
	{
		// Notes played by code have full velocity and a false user flag, which lets listeners tell
		// them from mouse notes.
		set_note_on(key, 1.0f, false);
	}
	else
	{
		set_note_off(key, false);
	}
}

void PianoKeyboard::set_all_notes_off()
{
	release_all_keys(false);
}

bool PianoKeyboard::release_all_keys(bool user_flag)
{
	bool found_flag = false;
	for (int key = 0; key < get_nbr_keys(); ++key)
	{
		if (_key_arr[std::size_t(key)].pressed_flag)
		{
			set_note_off(key, user_flag);
			found_flag = true;
		}
	}
	invalidate_all();
	return found_flag;
}

bool PianoKeyboard::release_latest_pressed_key()
{
	if (_latest_key < 0)
	{
		return false;
	}
	release_latest_key();
	return true;
}

void PianoKeyboard::release_latest_key()
{
	int const key = _latest_key;
	// Cleared before the note-off event goes out, so a listener that calls back in finds no held
	// key to release twice.
	_latest_key = -1;
	set_note_off(key, true);
	invalidate_all();
}

void PianoKeyboard::hit_test(Coord2D const& pos)
{
	// Goes from the message position to control space, then per key to key space: a click at (130,
	// 60), a control at (100, 50) and a key at (20, 0) give (30, 10), then (10, 10).
	Coord2D const rel = pos - get_coord();
	for (int key = 0; key < get_nbr_keys(); ++key)
	{
		KeyInfo const& info = _key_arr[std::size_t(key)];
		if (!is_type(info.type))
		{
			continue;
		}
		ButtonDesc const& desc = _type_arr[std::size_t(info.type)];
		Coord2D const p = rel - Coord2D(info.x, info.y);
		// The first match wins, so a lower index takes overlapping areas. If no key matches,
		// nothing changes and a held key goes on sounding while the pointer is between keys.
		if (desc.hit_box.check_point(p))
		{
			press_hit_key(key, desc.velocity_mapper.map_velocity(p));
			return;
		}
	}
}

void PianoKeyboard::press_hit_key(int key, float velocity)
{
	bool const pressed_flag = _key_arr[std::size_t(key)].pressed_flag;
	// Toggle mode leaves _latest_key alone, so releasing the button does not end the note.
	if (_toggle_flag)
	{
		if (pressed_flag)
		{
			set_note_off(key, true);
		}
		else
		{
			set_note_on(key, velocity, true);
		}
		return;
	}
	// The old key is released before the new one starts, so a glide sends note-off, then note-on.
	if (_latest_key >= 0 && _latest_key != key)
	{
		release_latest_key();
	}
	// A key that is already down is not struck again, yet it becomes the held key and is released
	// with the mouse. This also keeps moves within one key from repeating the note.
	if (!_key_arr[std::size_t(key)].pressed_flag)
	{
		set_note_on(key, velocity, true);
	}
	_latest_key = key;
}

void PianoKeyboard::stop_user_action()
{
	if (_capture_flag)
	{
		// Cleared first: the release brings a capture-lost notice back here.
		_capture_flag = false;
		MouseRelease msg(*this);
		mouse_release(msg);
	}
}

void PianoKeyboard::do_activate(bool /*flag*/)
{
	invalidate_all();
}

int PianoKeyboard::mouse_capture_lost(MouseCaptureLost& /*msg*/)
{
	_capture_flag = false;
	// Losing the capture ends the held note, as no button release may arrive any more.
	if (!_toggle_flag && _latest_key >= 0)
	{
		release_latest_key();
	}
	return 0;
}

int PianoKeyboard::mouse_move(MouseMove& msg)
{
	if (_capture_flag && !_toggle_flag)
	{
		hit_test(msg.get_pos());
	}
	return 0;
}

int PianoKeyboard::mouse_click(MouseClick& msg)
{
	// Runs for presses and releases alike, before the capture ends, so the capture-lost notice
	// finds no held key and sends no second note-off.
	if (!_toggle_flag && _latest_key >= 0)
	{
		release_latest_key();
	}
	stop_user_action();
	if (msg.get_state() == MouseClick::MouseState_RELEASED)
	{
		return 0;
	}
	// Without a capture in toggle mode, moves are ignored and a drag cannot flip the keys it
	// crosses.
	if (!_toggle_flag)
	{
		MouseCapture capture(*this, MouseCapture::TrackingType_PLAIN);
		mouse_capture(capture);
		_capture_flag = true;
	}
	hit_test(msg.get_pos());
	return 0;
}

void PianoKeyboard::draw_type(int type, double display_val, float opacity, Rect const& zone,
                              RenderingBufferInterface& buf) const
{
	if (!is_type(type))
	{
		return;
	}
	FrameStrip const& strip = _type_arr[std::size_t(type)].frame_strip;
	// The display value selects the frame; a frame without a picture draws nothing.
	Picture const* pic_ptr = strip.find_pic(strip.get_index(display_val));
	if (pic_ptr == nullptr)
	{
		return;
	}
	// Near-full opacity takes the plain blit, without the extra alpha factor.
	if (opacity >= 0.99f)
	{
		pic_ptr->blit(zone, buf);
	}
	else
	{
		pic_ptr->blit_alpha(zone, buf, opacity);
	}
}

int PianoKeyboard::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	// Goes backwards so that lower indexes end up on top, matching the order in which hit_test()
	// picks keys.
	for (int key = get_nbr_keys() - 1; key >= 0; --key)
	{
		KeyInfo const& info = _key_arr[std::size_t(key)];
		// Shifts the zone into the key's own picture: a left edge of 25 with a key at x = 20
		// becomes 5.
		Rect const key_zone = zone.moved(Coord2D(-info.x, -info.y));
		draw_type(info.type, info.display_val, 1.0f, key_zone, buf);
		// A negative overlay type means that the key has no overlay.
		if (info.overlay_type >= 0)
		{
			draw_type(info.overlay_type, info.display_val, info.overlay_intensity, key_zone, buf);
		}
	}
	// Drawn last, so the mask covers every key and overlay.
	if (_mask_pic.has_data())
	{
		_mask_pic.blit(zone, buf);
	}
	return 0;
}

}  // namespace pengui
