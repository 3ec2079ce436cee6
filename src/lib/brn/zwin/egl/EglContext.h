#pragma once

#include <string>

namespace brn::zwin
{

// One desktop OpenGL (compatibility profile) context on Mesa's surfaceless
// EGL platform, with a pbuffer of the view's size standing for the window
// (framebuffer 0). Made current on the thread that draws with it.
class EglContext
{
public:
	enum Err
	{
		Err_OK = 0,
		Err_NO_DISPLAY = -3800,
		Err_NO_CONFIG,
		Err_NO_CONTEXT,
		Err_NO_SURFACE,
		Err_NOT_CURRENT
	};

	EglContext() = default;
	virtual ~EglContext();

	EglContext(EglContext const&) = delete;
	EglContext& operator=(EglContext const&) = delete;

	// Makes the context current on the calling thread. A failure is logged
	// and leaves nothing behind.
	int create(int width, int height);
	// A new pbuffer: the old content is lost.
	int resize(int width, int height);
	int make_current();
	void release_current();
	bool is_valid() const { return _context_ptr != nullptr; }
	int get_width() const { return _width; }
	int get_height() const { return _height; }
	void* get_proc(char const* name) const;

private:
	void destroy();

	void* _display_ptr = nullptr;
	void* _config_ptr = nullptr;
	void* _context_ptr = nullptr;
	void* _surface_ptr = nullptr;
	int _width = 0;
	int _height = 0;
};

}  // namespace brn::zwin
