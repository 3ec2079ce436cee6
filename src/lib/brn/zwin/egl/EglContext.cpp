/*
 * Builds a windowless OpenGL context in stages, each needing the one before: shared display,
 * configuration, context, then pbuffer. create runs them all and undoes its work when one fails,
 * while resize replaces only the surface and makes the context current again. destroy can run
 * after any stage, because it frees just the handles that are set.
 */
#include "brn/zwin/egl/EglContext.h"

#include "brn/sys/CritSec.h"
#include "brn/sys/Mutex.h"
#include "brn/zlog/LogMsg.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace brn::zwin
{

namespace
{

// One display for the process, initialised on first use and never
// terminated: eglTerminate would end the contexts of every other view too.
sys::Mutex display_mutex;
EGLDisplay display_shared = EGL_NO_DISPLAY;

// The shared handle is set only after eglInitialize succeeds, so a failed attempt is tried again
// on the next call. The lock keeps two threads from initialising at once.
EGLDisplay open_display()
{
	sys::CritSec lock(display_mutex, true);
	if (display_shared != EGL_NO_DISPLAY)
	{
		return display_shared;
	}
	auto const get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
		eglGetProcAddress("eglGetPlatformDisplayEXT"));
	if (get_display == nullptr)
	{
		return EGL_NO_DISPLAY;
	}
	EGLDisplay const display = get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
	EGLint major = 0;
	EGLint minor = 0;
	if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE)
	{
		return EGL_NO_DISPLAY;
	}
	display_shared = display;
	return display;
}

}  // namespace

EglContext::~EglContext()
{
	destroy();
}

int EglContext::create(int width, int height)
{
	destroy();
	EGLDisplay const display = open_display();
	if (display == EGL_NO_DISPLAY)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "EGL : no surfaceless display (error %1%).", eglGetError());
		return Err_NO_DISPLAY;
	}
	_display_ptr = display;
	EGLint const attr [] = {
		EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
		EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
		EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
		EGL_NONE
	};
	EGLConfig config = nullptr;
	EGLint nbr = 0;
	if (eglChooseConfig(display, attr, &config, 1, &nbr) != EGL_TRUE || nbr < 1)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "EGL : no RGBA8 pbuffer configuration.");
		destroy();
		return Err_NO_CONFIG;
	}
	_config_ptr = config;
	// EGL creates OpenGL ES contexts until another API is bound, and the binding is per thread, so
	// this must precede eglCreateContext on the same thread.
	eglBindAPI(EGL_OPENGL_API);
	EGLint const ctx_attr [] = {
		EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
		EGL_NONE
	};
	_context_ptr = eglCreateContext(display, config, EGL_NO_CONTEXT, ctx_attr);
	if (_context_ptr == EGL_NO_CONTEXT)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "EGL : no OpenGL context (error %1%).", eglGetError());
		_context_ptr = nullptr;
		destroy();
		return Err_NO_CONTEXT;
	}
	// Makes the first surface too: _surface_ptr is null here, so there is no old one to destroy.
	int const ret = resize(width, height);
	if (ret != Err_OK)
	{
		destroy();
	}
	return ret;
}

int EglContext::resize(int width, int height)
{
	EGLDisplay const display = _display_ptr;
	// EGL puts off destroying a surface that is still current, so the context is released first.
	eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
	if (_surface_ptr != nullptr)
	{
		eglDestroySurface(display, _surface_ptr);
		_surface_ptr = nullptr;
	}
	// Each side is at least 1: asking for 0x300 makes a 1x300 pbuffer, while _width keeps the 0.
	EGLint const attr [] = { EGL_WIDTH, (width > 0) ? width : 1, EGL_HEIGHT, (height > 0) ? height : 1, EGL_NONE };
	EGLSurface const surface = eglCreatePbufferSurface(display, _config_ptr, attr);
	if (surface == EGL_NO_SURFACE)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "EGL : no %1%x%2% pbuffer (error %3%).", width, height, eglGetError());
		return Err_NO_SURFACE;
	}
	_surface_ptr = surface;
	_width = width;
	_height = height;
	return make_current();
}

int EglContext::make_current()
{
	if (eglMakeCurrent(_display_ptr, _surface_ptr, _surface_ptr, _context_ptr) != EGL_TRUE)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "EGL : context cannot be made current (error %1%).", eglGetError());
		return Err_NOT_CURRENT;
	}
	return Err_OK;
}

void EglContext::release_current()
{
	if (_display_ptr != nullptr)
	{
		eglMakeCurrent(_display_ptr, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
	}
}

void* EglContext::get_proc(char const* name) const
{
	return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// The handles are cleared only after the calls that need _display_ptr; a second call then returns
// at once.
void EglContext::destroy()
{
	if (_display_ptr == nullptr)
	{
		return;
	}
	release_current();
	if (_surface_ptr != nullptr)
	{
		eglDestroySurface(_display_ptr, _surface_ptr);
	}
	if (_context_ptr != nullptr)
	{
		eglDestroyContext(_display_ptr, _context_ptr);
	}
	_display_ptr = nullptr;
	_config_ptr = nullptr;
	_context_ptr = nullptr;
	_surface_ptr = nullptr;
	_width = 0;
	_height = 0;
}

}  // namespace brn::zwin
