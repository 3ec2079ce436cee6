#pragma once

#include <string>

namespace pengui
{

// The user's choice between relative dragging with a hidden pointer (the
// default) and absolute tracking with a visible one, kept in the persistent
// key store. Knobs, faders and spins read it when a drag starts.
// Errors of the key store never leave this class: a failed read gives the
// default, a failed write is ignored.
class PersistentMouseSettings
{
public:
	enum MouseBehaviour
	{
		MouseBehaviour_DEFAULT = 0,
		MouseBehaviour_COMPATIBILITY = 1
	};

	static char const MOUSE_BEHAVIOUR_KEY_0[];

	static PersistentMouseSettings& get_instance();

	PersistentMouseSettings(PersistentMouseSettings const&) = delete;
	PersistentMouseSettings& operator=(PersistentMouseSettings const&) = delete;
	virtual ~PersistentMouseSettings() = default;

	// Node of the key store under which the setting lives.
	void set_base_path(char const* path);
	std::string const& get_base_path() const { return _base_path; }

	// Stores the value and writes it.
	void set_mouse_behaviour(MouseBehaviour behaviour);
	// Reads the store; a missing or invalid value becomes 0 and is written back.
	void fetch_mouse_behavior();
	// Always reads the store again.
	MouseBehaviour update_mouse_behaviour();
	// Reads the store once, then answers the cached value.
	MouseBehaviour get_mouse_behaviour();

private:
	PersistentMouseSettings() = default;

	static PersistentMouseSettings _instance;

	std::string _base_path = "Brantel";
	int _behaviour = -1;   // -1: not read yet
};

}  // namespace pengui
