#pragma once

#include <string>

namespace pengui
{

class MessageHandlerInterface;
class TextInputRequest;
class WindowInterface;

// The window's in-place text editor; reports the result through the window.
class TextLineEditorInterface
{
public:
	TextLineEditorInterface() = default;
	TextLineEditorInterface(TextLineEditorInterface const&) = delete;
	TextLineEditorInterface& operator=(TextLineEditorInterface const&) = delete;
	virtual ~TextLineEditorInterface() = default;

	void set_window(WindowInterface& win) { _win_ptr = &win; }
	WindowInterface& use_window() const { return *_win_ptr; }
	void set_target(MessageHandlerInterface& target) { _target_ptr = &target; }
	MessageHandlerInterface* get_target() const { return _target_ptr; }
	void set_text(std::string const& text) { _text = text; }
	std::string const& get_text() const { return _text; }
	void validate(bool flag) { _validated_flag = flag; }
	bool is_validated() const { return _validated_flag; }
	void run(bool flag) { _running_flag = flag; }
	bool is_running() const { return _running_flag; }

	int begin(TextInputRequest const& req);
	// Ends the edit and has the window send the result to the target.
	int stop();

private:
	virtual int do_begin(TextInputRequest const& req) = 0;
	virtual int do_stop() = 0;

	WindowInterface* _win_ptr = nullptr;
	MessageHandlerInterface* _target_ptr = nullptr;
	std::string _text;
	bool _validated_flag = false;
	bool _running_flag = false;
};

}  // namespace pengui
