#pragma once

// The render host as a window host: a top-level X11 window of the editor's
// size, the plug-in's editor opened in it, idle calls at 60 Hz, a script of
// input faked through the XTest extension and window snapshots as PNG.

#include "EditorScript.h"

#include <string>

struct _XDisplay;

namespace render_host
{

class PluginInstance;

class EditorSession
{
public:
	static constexpr double IDLE_PERIOD_S = 1.0 / 60;
	// Idle calls after each input command: the editor's connection reads it.
	static constexpr int SETTLE_FRAMES = 3;

	EditorSession() = default;
	EditorSession(EditorSession const&) = delete;
	EditorSession& operator=(EditorSession const&) = delete;
	~EditorSession();

	// 0, or -1 with a message. The display is $DISPLAY.
	int run(PluginInstance& plugin, EditorScript const& script, std::string& err_msg);

private:
	int open(PluginInstance& plugin, std::string& err_msg);
	void close();
	int execute(EditorScript::Command const& cmd, std::string& err_msg);
	void pump(int nbr_frames);
	int snapshot(std::string const& path, std::string& err_msg);
	void to_root(int x, int y, int& rx, int& ry) const;

	PluginInstance* _plugin_ptr = nullptr;
	_XDisplay* _display_ptr = nullptr;
	unsigned long _window = 0;
	int _width = 0;
	int _height = 0;
	bool _editor_open_flag = false;
};

}  // namespace render_host
