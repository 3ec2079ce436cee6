#pragma once

// The editor of an effect, opened by the host inside a window of its own.
// Called on the host's main thread through the effect's dispatcher.

#include <cstdint>

namespace mppi
{
namespace vst2
{

class AudioEffect;
struct ERect;

class AEffEditor
{
public:
	explicit AEffEditor(AudioEffect* effect_ptr) : _effect_ptr(effect_ptr) {}
	virtual ~AEffEditor() = default;

	AEffEditor(AEffEditor const&) = delete;
	AEffEditor& operator=(AEffEditor const&) = delete;

	// *rect receives a rectangle that stays valid until the next call.
	virtual bool getRect(ERect** rect) { *rect = nullptr; return false; }
	// window: the host's parent window (an X11 window id on Linux).
	virtual bool open(void* window) { _system_window = window; return true; }
	virtual void close() { _system_window = nullptr; }
	virtual void idle() {}
	bool isOpen() const { return _system_window != nullptr; }

	AudioEffect* getEffect() const { return _effect_ptr; }

protected:
	AudioEffect* _effect_ptr;
	void* _system_window = nullptr;
};

}  // namespace vst2
}  // namespace mppi
