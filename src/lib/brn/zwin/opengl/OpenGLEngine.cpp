// Turns fills, strokes and image draws into immediate-mode OpenGL calls, and makes and releases
// the textures and framebuffers behind them. The constructor sets the fixed GL state and derives a
// texture strategy from the driver's strings; prepare() then sizes an image, create() uploads it
// with the parameters from decide_texture(), and draw() uses the resulting record.
// update_context() has to run before drawing, because it loads the matrix, blend, scissor and
// fragment program the drawing methods rely on. The bound framebuffer and the blend settings are
// mirrored in members to skip repeated calls, so changing them behind the engine's back would
// leave those members stale.
#define GL_GLEXT_PROTOTYPES 1

#include "brn/zwin/opengl/OpenGLEngine.h"

#include "brn/sys/ThreadMgr.h"
#include "brn/zgeo/Path.h"
#include "brn/zgeo/Quad.h"
#include "brn/zgeo/Rect.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/GraphicState.h"
#include "brn/zwin/egl/EglContext.h"
#include "brn/zwin/opengl/FragmentProgramManager.h"
#include "brn/zwin/opengl/TextureRecord.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <string>

namespace brn::zwin
{

namespace
{

// Cards of this series cannot repeat textures whose sides are not powers of two.
char const* const npot_repeat_broken [] = {
	"600", "800", "1000", "1300", "1600", "1800", "1900", "9550", "9600", "9700", "9800"
};

// glGetString() returns null on error, and a std::string must not be built from null.
char const* or_empty(char const* s)
{
	return (s != nullptr) ? s : "";
}

char const* gl_string(GLenum name)
{
	return or_empty(reinterpret_cast<char const*>(glGetString(name)));
}

// Smallest power of two not below v: 100 gives 128, 64 stays 64, and 0 stays 0.
uint32_t next_pow2(unsigned long v)
{
	if (v == 0)
	{
		return 0;
	}
	unsigned long p = 1;
	while (p < v)
	{
		p <<= 1;
	}
	return uint32_t(p);
}

// Scales the colour by its alpha: red at alpha 0.5 becomes (0.5, 0, 0, 0.5), the form that a
// source factor of GL_ONE expects.
void premultiplied(float rgba [4], Color const& c)
{
	rgba [0] = c._a * c._r;
	rgba [1] = c._a * c._g;
	rgba [2] = c._a * c._b;
	rgba [3] = c._a;
}

// Blend function pairs, numbered like the blend modes that use them.
GLenum const blend_fnc [5] [2] = {
	{ GL_ONE, GL_ONE_MINUS_SRC_ALPHA },
	{ GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA },
	{ GL_ONE_MINUS_DST_COLOR, GL_ONE },
	{ GL_ONE, GL_ZERO },
	{ GL_ONE, GL_ONE }
};

}  // namespace

// Works from the three strings alone and makes no OpenGL call, so it can run without a context.
OpenGLEngine::Strategy OpenGLEngine::build_strategy(char const* version, char const* extensions, char const* renderer)
{
	std::string const ver = or_empty(version);
	std::string const ext = or_empty(extensions);
	std::string const ren = or_empty(renderer);
	Strategy s;
	if (!ver.empty() && ver [0] == '2')
	{
		s._npot_flag = true;
		s._npot_repeat_flag = true;
	}
	else
	{
		s._npot_flag = (ext.find("GL_ARB_texture_non_power_of_two") != std::string::npos);
		s._npot_repeat_flag = s._npot_flag;
		s._rect_flag = (ext.find("GL_ARB_texture_rectangle") != std::string::npos);
	}
	// Matches only at the start of the renderer string. The first run of digits is taken as the
	// series, so "ATI Radeon 9600 PRO" gives "9600".
	if (ren.rfind("ATI", 0) == 0)
	{
		size_t const beg = ren.find_first_of("0123456789");
		std::string serie;
		if (beg == std::string::npos)
		{
			BRN_ZLOG(zlog::Debugger::Level_WARNING, "'%1%' : problem detecting card serie", ren.c_str());
		}
		else
		{
			size_t const end = ren.find_first_not_of("0123456789", beg);
			serie = ren.substr(beg, (end == std::string::npos) ? std::string::npos : end - beg);
		}
		// Compares the whole number, so "9600" does not match the entry "600". An empty series
		// matches no entry and leaves the flag as it was.
		for (char const* broken : npot_repeat_broken)
		{
			if (serie == broken)
			{
				s._npot_repeat_flag = false;
			}
		}
	}
	BRN_ZLOG(zlog::Debugger::Level_INFO, "OpenGL strategy :");
	if (s._npot_flag)
	{
		BRN_ZLOG(zlog::Debugger::Level_INFO, "  Support NPOT");
	}
	if (s._rect_flag)
	{
		BRN_ZLOG(zlog::Debugger::Level_INFO, "  Support RECT");
	}
	if (s._npot_repeat_flag)
	{
		BRN_ZLOG(zlog::Debugger::Level_INFO, "  Support NPOT for REPEAT");
	}
	return s;
}

// Must run before decide_texture() and the upload, which read these sizes back from the image.
// Without exact sizes a 100 x 50 image gets a 128 x 64 texture.
void OpenGLEngine::prepare(Image& image, unsigned long width, unsigned long height, Strategy const& strategy)
{
	image.set_size(uint32_t(width), uint32_t(height));
	bool const exact = strategy._npot_flag || strategy._rect_flag;
	uint32_t const tw = exact ? uint32_t(width) : next_pow2(width);
	uint32_t const th = exact ? uint32_t(height) : next_pow2(height);
	// Rounds the row length up to a multiple of 32 pixels: 100 gives 128, 128 stays 128, and 130
	// gives 160. The source buffer must have rows of this length, as make_texture() passes it on
	// as GL_UNPACK_ROW_LENGTH.
	image.set_texture_size(tw, th, (tw + 31) & ~uint32_t(31));
}

// Extents are the texture coordinates of the image's far corner: fractions of the texture for
// GL_TEXTURE_2D, pixels for GL_TEXTURE_RECTANGLE. An axis that OpenGL cannot repeat by itself is
// marked through set_sw_repeat().
OpenGLEngine::TexParams OpenGLEngine::decide_texture(Image& image, Image::Conf const& conf, Strategy const& strategy)
{
	TexParams p;
	p._filter = (conf._filter == 1) ? GL_LINEAR : GL_NEAREST;
	p._wrap_s = GL_CLAMP_TO_EDGE;
	p._wrap_t = GL_CLAMP_TO_EDGE;
	p._target = GL_TEXTURE_2D;
	image.set_sprung(conf._sprung_h, conf._sprung_v);
	float const w = float(image.get_width());
	float const h = float(image.get_height());
	float const tw = float(image.get_tex_width());
	float const th = float(image.get_tex_height());
	bool const rep_h = (conf._sprung_h == 1);
	bool const rep_v = (conf._sprung_v == 1);
	if (!rep_h && !rep_v)
	{
		image.set_sw_repeat(false, false);
		if (strategy._npot_flag)
		{
			image.set_extents(1, 1);
		}
		else if (strategy._rect_flag)
		{
			p._target = GL_TEXTURE_RECTANGLE;
			image.set_extents(w, h);
		}
		else
		{
			// The image fills only part of the padded texture: 100 pixels in 128 end at 0.78125.
			image.set_extents(w / tw, h / th);
		}
	}
	else if (strategy._npot_repeat_flag)
	{
		image.set_extents(1, 1);
		image.set_sw_repeat(false, false);
		p._wrap_s = rep_h ? GL_REPEAT : GL_CLAMP_TO_EDGE;
		p._wrap_t = rep_v ? GL_REPEAT : GL_CLAMP_TO_EDGE;
	}
	else if (strategy._rect_flag)
	{
		// Rectangle textures do not accept GL_REPEAT, so the wrap stays clamped and repeating is
		// left to the software flags.
		p._target = GL_TEXTURE_RECTANGLE;
		image.set_extents(w, h);
		image.set_sw_repeat(true, true);
	}
	else
	{
		// GL_REPEAT wraps at the edge of the texture, not of the image, so an axis can use it only
		// when it has no padding. A width of 64 in a 64 texture repeats in hardware; a height of
		// 100 in 128 would repeat the 28 padding rows too.
		bool const hw_h = rep_h && image.get_width() == image.get_tex_width();
		bool const hw_v = rep_v && image.get_height() == image.get_tex_height();
		image.set_extents(hw_h ? 1 : w / tw, hw_v ? 1 : h / th);
		p._wrap_s = hw_h ? GL_REPEAT : GL_CLAMP_TO_EDGE;
		p._wrap_t = hw_v ? GL_REPEAT : GL_CLAMP_TO_EDGE;
		image.set_sw_repeat(!hw_h, !hw_v);
	}
	return p;
}

char const* OpenGLEngine::get_error_text(uint32_t code)
{
	switch (code)
	{
	case GL_NO_ERROR: return "no error";
	case GL_INVALID_ENUM: return "invalid enumerant";
	case GL_INVALID_VALUE: return "invalid value";
	case GL_INVALID_OPERATION: return "invalid operation";
	case GL_STACK_OVERFLOW: return "stack overflow";
	case GL_STACK_UNDERFLOW: return "stack underflow";
	case GL_OUT_OF_MEMORY: return "out of memory";
	case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid framebuffer operation";
	default: return "unknown error";
	}
}

// Needs the context current, since it issues GL calls at once. The thread id stored here is the
// one get_thread_id() later returns for comparison.
OpenGLEngine::OpenGLEngine(EglContext& context)
:	_thread_id(sys::ThreadMgr::get_current_thread_id())
,	_context(context)
{
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	// GL_MODULATE multiplies each texel by the current colour, which is how draw_textured()
	// applies alpha and tint.
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
	GLenum const off [] = {
		GL_DITHER, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_FOG, GL_TEXTURE_2D, GL_TEXTURE_RECTANGLE, GL_DEPTH_TEST
	};
	for (GLenum cap : off)
	{
		glDisable(cap);
	}
	glPixelZoom(1, 1);
	glEnable(GL_BLEND);
	glEnable(GL_SCISSOR_TEST);
	glLineWidth(1);
	glDisable(GL_MULTISAMPLE);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	// The projection matrix stays selected from here on: update_context() calls glLoadMatrixf()
	// without choosing a mode, and the model-view matrix remains the identity.
	glMatrixMode(GL_PROJECTION);
	// These two calls match the initial _blend_eq and _blend_fnc. If they differed, update_blend()
	// would skip a change that is needed.
	glBlendEquation(GL_FUNC_ADD);
	glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
	glClearColor(1, 1, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	GLint max_size = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
	_max_tex_size = max_size;
	// These entry points are looked up at run time; while either pointer is null,
	// update_fragment_program() keeps programs switched off.
	_bind_program_fnc = reinterpret_cast<void (*)(uint32_t, uint32_t)>(context.get_proc("glBindProgramARB"));
	_program_local_fnc = reinterpret_cast<void (*)(uint32_t, uint32_t, float, float, float, float)>(
		context.get_proc("glProgramLocalParameter4fARB"));
	build_strategy();
}

long OpenGLEngine::check_thread_id() const
{
	return sys::ThreadMgr::get_current_thread_id();
}

void OpenGLEngine::build_strategy()
{
	_strategy = build_strategy(gl_string(GL_VERSION), gl_string(GL_EXTENSIONS), gl_string(GL_RENDERER));
}

void OpenGLEngine::prepare(Image& image, unsigned long width, unsigned long height)
{
	prepare(image, width, height, _strategy);
}

// Shared by both create() methods. It returns with the texture bound and its target still enabled;
// the caller disables the target, or later plain fills would be textured.
TextureRecord* OpenGLEngine::make_texture(Image& image, Image::Conf const& conf, PixArgbLE* pix_ptr, bool owns_flag)
{
	image.release();
	image.set_engine(this);
	// From here the record holds pix_ptr, and with owns_flag its destructor frees the buffer with
	// delete [], so the buffer must come from new [].
	TextureRecord* const tex_ptr = new TextureRecord(pix_ptr, owns_flag);
	image.attach(tex_ptr);
	TexParams const p = decide_texture(image, conf, _strategy);
	GLuint name = 0;
	glGenTextures(1, &name);
	tex_ptr->_name = name;
	tex_ptr->_target = p._target;
	glEnable(p._target);
	glBindTexture(p._target, name);
	// Pixel store settings belong to the context, not to the texture, so they are set again for
	// each upload.
	glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(image.get_row_length()));
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexParameteri(p._target, GL_TEXTURE_MIN_FILTER, p._filter);
	glTexParameteri(p._target, GL_TEXTURE_MAG_FILTER, p._filter);
	glTexParameteri(p._target, GL_TEXTURE_WRAP_S, p._wrap_s);
	glTexParameteri(p._target, GL_TEXTURE_WRAP_T, p._wrap_t);
	// This format pair reads a pixel as one 32-bit value with alpha in the top byte, which is B,
	// G, R, A in memory on a little-endian machine. A null pix_ptr allocates the texture with
	// undefined content.
	glTexImage2D(p._target, 0, GL_RGBA8, GLsizei(image.get_tex_width()), GLsizei(image.get_tex_height()), 0,
		GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pix_ptr);
	log_gl_error();
	return tex_ptr;
}

void OpenGLEngine::create(Image& image, PixArgbLE* pix_ptr, Image::Conf const& conf, bool owns_flag)
{
	TextureRecord const* const tex_ptr = make_texture(image, conf, pix_ptr, owns_flag);
	glDisable(tex_ptr->_target);
}

// The image must have been through prepare(), since its texture size becomes the size of the
// render target.
void OpenGLEngine::create(unsigned& framebuffer, Image& image, Image::Conf const& conf)
{
	TextureRecord const* const tex_ptr = make_texture(image, conf, nullptr, false);
	GLuint fb = 0;
	glGenFramebuffers(1, &fb);
	glBindFramebuffer(GL_FRAMEBUFFER, fb);
	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, tex_ptr->_target, tex_ptr->_name, 0);
	GLenum const status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
	// Going back to the window and resetting _framebuffer together keeps the two in step; the next
	// update_context() for this target binds it again.
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	_framebuffer = 0;
	glDisable(tex_ptr->_target);
	framebuffer = fb;
	if (status != GL_FRAMEBUFFER_COMPLETE)
	{
		// Drawing must never fall through to the window by mistake.
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "GL : framebuffer incomplete (status %1%)", int(status));
		release(framebuffer);
		image.release();
	}
}

// Deletes the GL texture but keeps the record, which other Image copies may share. Clearing _name
// makes a second call do nothing.
void OpenGLEngine::release(Image& image)
{
	TextureRecord* const tex_ptr = image.get_texture();
	if (tex_ptr != nullptr && tex_ptr->_name != 0)
	{
		GLuint const name = tex_ptr->_name;
		glDeleteTextures(1, &name);
		tex_ptr->_name = 0;
	}
}

void OpenGLEngine::release(unsigned& framebuffer)
{
	if (framebuffer != 0)
	{
		GLuint const fb = framebuffer;
		// A deleted name can be handed out again by glGenFramebuffers(). Were it still in
		// _framebuffer, update_context() would take the new framebuffer for the bound one and skip
		// the bind.
		if (_framebuffer == fb)
		{
			glBindFramebuffer(GL_FRAMEBUFFER, 0);
			_framebuffer = 0;
		}
		glDeleteFramebuffers(1, &fb);
	}
	// The caller's variable is cleared through the reference, so releasing it twice does no harm.
	framebuffer = 0;
}

// Loads the state that later drawing uses. The size must not be zero, as the matrix divides by it.
void OpenGLEngine::update_context(unsigned framebuffer, zgeo::Size const& size, GraphicState const& state)
{
	if (framebuffer != _framebuffer)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
		_framebuffer = framebuffer;
	}
	glViewport(0, 0, GLsizei(size._width), GLsizei(size._height));
	float const tx = state._translation._x;
	float const ty = state._translation._y;
	// Column-major matrix from pixels to the -1 to 1 range, with the translation folded in. For a
	// width of 200 and tx of 50, x = 0 lands at -0.5 and x = 150 at 1.
	GLfloat m [16] = { 0 };
	m [0] = 2 / size._width;
	m [12] = 2 * tx / size._width - 1;
	m [15] = 1;
	if (framebuffer == 0)
	{
		// In the window y = 0 maps to 1, the top, so y grows downward.
		m [5] = -2 / size._height;
		m [13] = 1 - 2 * ty / size._height;
	}
	else
	{
		// Off screen y = 0 maps to -1, the texture's first row, so a rendered image has the same
		// row order as an uploaded one.
		m [5] = 2 / size._height;
		m [13] = 2 * ty / size._height - 1;
	}
	glLoadMatrixf(m);
	_translation = state._translation;
	_size = size;
	update_blend(state._blend_mode);
	zgeo::Rect sc = state._clip_ctx;
	sc.round();
	if (framebuffer == 0)
	{
		// glScissor() counts from the bottom edge: in a window 100 high, a clip at y = 10 with
		// height 20 starts at 70. Off screen nothing is flipped, as the matrix is not either.
		sc._origin._y = size._height - (sc._origin._y + sc._size._height);
	}
	// A clip that ends up empty must still cut everything.
	GLsizei const sw = (sc._size._width > 0) ? GLsizei(sc._size._width) : 0;
	GLsizei const sh = (sc._size._height > 0) ? GLsizei(sc._size._height) : 0;
	glScissor(GLint(sc._origin._x), GLint(sc._origin._y), sw, sh);
	update_fragment_program(state);
}

// Issues GL calls only for what differs from _blend_eq and _blend_fnc.
void OpenGLEngine::update_blend(int mode)
{
	if (mode == GraphicState::BlendMode_MAX || mode == GraphicState::BlendMode_MIN)
	{
		int const eq = (mode == GraphicState::BlendMode_MAX) ? BlendEq_MAX : BlendEq_MIN;
		if (_blend_eq != eq)
		{
			glBlendEquation((eq == BlendEq_MAX) ? GL_MAX : GL_MIN);
			_blend_eq = eq;
		}
		// GL_MAX and GL_MIN ignore the blend factors, so _blend_fnc keeps its value and still
		// describes the GL state afterwards.
		return;
	}
	// An unknown mode falls back to normal before it is used as an index into blend_fnc.
	if (mode < 0 || mode > GraphicState::BlendMode_ADD)
	{
		mode = GraphicState::BlendMode_NORMAL;
	}
	if (_blend_eq != BlendEq_ADD)
	{
		glBlendEquation(GL_FUNC_ADD);
		_blend_eq = BlendEq_ADD;
	}
	if (_blend_fnc != mode)
	{
		glBlendFunc(blend_fnc [mode] [0], blend_fnc [mode] [1]);
		_blend_fnc = mode;
	}
}

// The enable switch is touched only when it changes, while the program and its local parameter 0
// are set on each call, since either may differ between states.
void OpenGLEngine::update_fragment_program(GraphicState const& state)
{
	bool const on = (state._fragment_program != nullptr) && _bind_program_fnc != nullptr && _program_local_fnc != nullptr;
	if (on != _fragment_prog_flag)
	{
		if (on)
		{
			glEnable(GL_FRAGMENT_PROGRAM_ARB);
		}
		else
		{
			glDisable(GL_FRAGMENT_PROGRAM_ARB);
		}
		_fragment_prog_flag = on;
	}
	if (on)
	{
		_bind_program_fnc(GL_FRAGMENT_PROGRAM_ARB,
			FragmentProgramManager::use_instance().get(state._fragment_program));
		float const* const v = state._local_vars;
		_program_local_fnc(GL_FRAGMENT_PROGRAM_ARB, 0, v [0], v [1], v [2], v [3]);
	}
}

void OpenGLEngine::fill(zgeo::Rect const& r, Color const& c)
{
	fill(zgeo::Quad(r), c);
}

void OpenGLEngine::fill(zgeo::Quad const& q, Color const& c)
{
	float rgba [4];
	premultiplied(rgba, c);
	glColor4fv(rgba);
	glBegin(GL_QUADS);
	for (int i = 0; i < 4; ++i)
	{
		glVertex2f(q [i]._x, q [i]._y);
	}
	glEnd();
}

void OpenGLEngine::fill(zgeo::Path const& p, Color const& c)
{
	float rgba [4];
	premultiplied(rgba, c);
	glColor4fv(rgba);
	// OpenGL defines GL_POLYGON for convex outlines only.
	glBegin(GL_POLYGON);
	for (zgeo::Point const& pt : p.get_polygon())
	{
		glVertex2f(pt._x, pt._y);
	}
	glEnd();
}

void OpenGLEngine::stroke(zgeo::Path const& p, Color const& c)
{
	float rgba [4];
	premultiplied(rgba, c);
	glColor4fv(rgba);
	// The strip is not closed: an outline needs its first point repeated at the end.
	glBegin(GL_LINE_STRIP);
	for (zgeo::Point const& pt : p.get_polygon())
	{
		glVertex2f(pt._x, pt._y);
	}
	glEnd();
}

// src must be in the units of the image's extents, because the coordinates go to OpenGL unscaled.
// Corner i of src is pinned to corner i of dst, so both quads must list their corners in the same
// order.
void OpenGLEngine::draw_textured(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float const rgba [4])
{
	TextureRecord const* const tex_ptr = image.get_texture();
	if (tex_ptr == nullptr)
	{
		return;
	}
	glEnable(tex_ptr->_target);
	glBindTexture(tex_ptr->_target, tex_ptr->_name);
	glColor4fv(rgba);
	glBegin(GL_QUADS);
	for (int i = 0; i < 4; ++i)
	{
		glTexCoord2f(src [i]._x, src [i]._y);
		glVertex2f(dst [i]._x, dst [i]._y);
	}
	glEnd();
	// Leaves texturing off, as the fill and stroke methods expect.
	glDisable(tex_ptr->_target);
}

void OpenGLEngine::draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha)
{
	// Alpha goes in all four channels because the texels are premultiplied: fading has to scale
	// their colour along with their alpha.
	float const rgba [4] = { alpha, alpha, alpha, alpha };
	draw_textured(image, dst, src, rgba);
}

void OpenGLEngine::draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c)
{
	float rgba [4];
	premultiplied(rgba, c);
	draw_textured(image, dst, src, rgba);
}

// Goes back to framebuffer 0, so that pixels read next come from the window surface. With
// wait_flag it returns once OpenGL has completed the work; otherwise the commands are only sent
// off.
void OpenGLEngine::present_context(bool wait_flag)
{
	if (_framebuffer != 0)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		_framebuffer = 0;
	}
	if (wait_flag)
	{
		glFinish();
	}
	else
	{
		glFlush();
	}
}

void OpenGLEngine::debug_fill(zgeo::Rect const& r)
{
	if (_framebuffer != 0)
	{
		return;
	}
	// Taking the translation off cancels the one in the loaded matrix, so r counts from the view's
	// corner.
	zgeo::Rect d = r - _translation;
	d.round();
	// The scissor still holds the clip of an earlier update and could cut the rectangle. It is
	// enabled again because the rest of the engine relies on it.
	glDisable(GL_SCISSOR_TEST);
	fill(d, Color(1.0f, 1.0f, 0.0f, 1.0f));
	glEnable(GL_SCISSOR_TEST);
}

void OpenGLEngine::debug_flash()
{
	if (_framebuffer == 0)
	{
		glFinish();
	}
}

void OpenGLEngine::log_gl_error()
{
	// glGetError() returns and clears one recorded error, which may stem from an earlier call than
	// the one just made.
	GLenum const err = glGetError();
	if (err != GL_NO_ERROR)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "GL : %1%", get_error_text(err));
	}
}

}  // namespace brn::zwin
