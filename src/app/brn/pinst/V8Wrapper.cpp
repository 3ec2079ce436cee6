/*
 * Runs the installer's scripts in V8 and gives them a global object, brn, whose functions call the
 * engine. run_boot creates an isolate and a context, publishes the isolate and runs the first
 * script; run executes another one in the isolate already entered. A script's call lands in a
 * static function of Api, which checks the arguments, calls the engine and sets the return value.
 * bind must come before the first script, as Api uses the engine pointer untested. terminate and
 * set_isolate share the isolate pointer and a flag under a mutex, so a stop request is not lost
 * between them.
 */
#include "brn/pinst/V8Wrapper.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/LogFiles.h"
#include "brn/pinst/PrivilegedOp.h"
#include "brn/sys/ThreadBase.h"
#include "brn/zlog/LogMsg.h"

#include <libplatform/libplatform.h>
#include <v8.h>

#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace brn::pinst
{

namespace
{

typedef zlog::Debugger Dbg;
typedef v8::FunctionCallbackInfo<v8::Value> Info;
typedef void (*Callback)(Info const& info);

// Utf8Value holds null when the value is empty or cannot be converted, as with an object whose
// toString throws. The answer is then an empty string, which the caller cannot tell from real
// empty text.
std::string to_text(v8::Isolate* isolate, v8::Local<v8::Value> val)
{
	v8::String::Utf8Value utf8(isolate, val);
	// Up to the first NUL, as the engine's C strings read it.
	return (*utf8 != nullptr) ? std::string(*utf8) : std::string();
}

// Logs the exception as the script engine words it; the answer is led by the
// script and line it came from, when known.
std::string log_exception(v8::Isolate* isolate, v8::TryCatch& try_catch)
{
	// A stopped script has thrown no error of its own, so there is no text and no line to report.
	if (try_catch.HasTerminated())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Script terminated");
		return "the script was stopped";
	}
	const std::string text = to_text(isolate, try_catch.Exception());
	BRN_ZLOG(Dbg::Level_ERROR, "%1%", text.c_str());
	v8::Local<v8::Message> message = try_catch.Message();
	if (message.IsEmpty())
	{
		return text;
	}
	v8::Local<v8::Context> context = isolate->GetCurrentContext();
	const std::string name = to_text(isolate, message->GetScriptResourceName());
	const int line = message->GetLineNumber(context).FromMaybe(0);
	// A script without a name has undefined as its resource name, which to_text spells as that
	// word. With a name the answer reads like "boot.js:12: ReferenceError: x is not defined"; an
	// unknown line shows as 0.
	return (name.empty() || name == "undefined") ? text : name + ":" + std::to_string(line) + ": " + text;
}

// Reads the named fields of the one argument object; any missing or
// mistyped field fails the whole call.
class Reader
{
public:
	// Anything but exactly one object leaves the reader failed from the start. An array counts as
	// an object and passes here, but then fails on the required fields it lacks.
	explicit Reader(Info const& info)
	:	_isolate(info.GetIsolate())
	,	_context(_isolate->GetCurrentContext())
	{
		_ok_flag = (info.Length() == 1 && info [0]->IsObject());
		if (_ok_flag)
		{
			_obj = info [0].As<v8::Object>();
		}
	}

	// Opens an object held in a field of the parent, such as font. If that field is missing or no
	// object, the parent fails too. A field that fails later in this reader does not reach the
	// parent, so the caller has to ask both for ok().
	Reader(Reader& parent, char const* name_0)
	:	_isolate(parent._isolate)
	,	_context(parent._context)
	{
		v8::Local<v8::Value> val;
		_ok_flag = parent.get(val, name_0) && val->IsObject();
		if (_ok_flag)
		{
			_obj = val.As<v8::Object>();
		}
		parent._ok_flag = parent._ok_flag && _ok_flag;
	}

	bool ok() const { return _ok_flag; }

	// Nothing is converted: the string "12" is not a number and fails. The failure is remembered,
	// so a caller can read all its fields first and ask ok() once; the 0 returned here is only a
	// filler.
	int32_t num(char const* name_0)
	{
		v8::Local<v8::Value> val;
		if (get(val, name_0) && val->IsNumber())
		{
			return to_int(_context, val);
		}
		_ok_flag = false;
		return 0;
	}

	std::string str(char const* name_0)
	{
		v8::Local<v8::Value> val;
		if (get(val, name_0) && val->IsString())
		{
			return to_text(_isolate, val);
		}
		_ok_flag = false;
		return std::string();
	}

	// Empty when absent or not a string; never fails the call.
	std::string opt_str(char const* name_0)
	{
		v8::Local<v8::Value> val;
		return (get(val, name_0) && val->IsString()) ? to_text(_isolate, val) : std::string();
	}

	// False when the field is missing.
	bool opt_flag(char const* name_0)
	{
		v8::Local<v8::Value> val;
		// Only a real true counts; 1 or the string "true" gives false, and the reader stays ok.
		return get(val, name_0) && val->IsBoolean() && val->BooleanValue(_isolate);
	}

	bool flag(char const* name_0)
	{
		v8::Local<v8::Value> val;
		if (get(val, name_0) && val->IsBoolean())
		{
			return val->BooleanValue(_isolate);
		}
		_ok_flag = false;
		return false;
	}

	// The number truncated toward zero as a 64-bit integer, kept as 32 bits.
	static int32_t to_int(v8::Local<v8::Context> context, v8::Local<v8::Value> val)
	{
		// 3.9 gives 3, -3.9 gives -3 and NaN gives 0. Of a larger number the low 32 bits remain:
		// 4294967297 gives 1.
		return static_cast<int32_t>(val->IntegerValue(context).FromMaybe(int64_t(0)));
	}

private:
	bool get(v8::Local<v8::Value>& val, char const* name_0)
	{
		// After the first failure nothing more is looked up, so no further getter of the script's
		// object runs for a call that will be dropped.
		if (! _ok_flag)
		{
			return false;
		}
		v8::Local<v8::String> key = v8::String::NewFromUtf8(_isolate, name_0).ToLocalChecked();
		// An absent property comes back as undefined and still answers true, which is why the
		// callers test the type as well. False means that the lookup itself failed, for instance
		// in a getter that threw.
		return _obj->Get(_context, key).ToLocal(&val);
	}

	v8::Isolate* _isolate;
	// These are local handles, so a Reader must not outlive the handle scope of the script call it
	// was made in.
	v8::Local<v8::Context> _context;
	v8::Local<v8::Object> _obj;
	bool _ok_flag = false;
};

// The number elements of an array, in order; others are skipped.
std::vector<int32_t> collect_numbers(v8::Local<v8::Context> context, v8::Local<v8::Array> arr)
{
	std::vector<int32_t> res;
	// The length is read again on each turn, since fetching an element can run a getter that
	// changes the array.
	for (uint32_t i = 0; i < arr->Length(); ++i)
	{
		v8::Local<v8::Value> val;
		if (arr->Get(context, i).ToLocal(&val) && val->IsNumber())
		{
			res.push_back(Reader::to_int(context, val));
		}
	}
	return res;
}

}  // namespace

// The script functions. Each runs its body under a guard that keeps every
// C++ exception, and the engine thread's end, out of the script engine.
class V8Wrapper::Api
{
public:
	// The pointer is not tested, so a script function may only run after bind.
	static Engine& engine() { return *V8Wrapper::use_instance().get_engine(); }

	template <class F>
	static void guard(Info const& info, F const& body)
	{
		v8::Isolate* const isolate = info.GetIsolate();
		// Holds script exceptions raised inside the body, for example by a getter on the argument
		// object. Unless execution was terminated they end here, and the script sees the return
		// value set so far, undefined by default.
		v8::TryCatch try_catch(isolate);
		try
		{
			body(isolate, isolate->GetCurrentContext());
		}
		catch (sys::ThreadBase::KillSignal const&)
		{
			// This handler stands before the general ones, which would log the signal as a failed
			// call and let the script go on. The signal cannot travel on as a C++ exception
			// through V8's frames, so it becomes a request to stop the script.
			isolate->TerminateExecution();
		}
		catch (std::exception const& e)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "Script call failed: %1%", e.what());
		}
		catch (...)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "Script call failed");
		}
		// The body may have run another script that was stopped. Dropping that termination here
		// would let the calling script continue, so it is handed outward.
		if (try_catch.HasTerminated())
		{
			try_catch.ReThrow();
		}
	}

	static void ret_int(Info const& info, int32_t val) { info.GetReturnValue().Set(val); }
	static void ret_str(Info const& info, std::string const& s)
	{
		v8::Local<v8::String> str;
		// A string beyond V8's length limit cannot be made; the return value then stays undefined.
		if (v8::String::NewFromUtf8(info.GetIsolate(), s.c_str(), v8::NewStringType::kNormal, int(s.size())).ToLocal(&str))
		{
			info.GetReturnValue().Set(str);
		}
	}

	// One field of the argument object, read as the type the engine takes.
	static int32_t read_field(Reader& r, char const* name_0, int32_t const*) { return r.num(name_0); }
	// The pointer is never read: its type alone picks the overload, so call_fields can pass a null
	// one. Pointers to different types do not convert into each other, so a parameter of a type
	// without an overload does not compile.
	static bool read_field(Reader& r, char const* name_0, bool const*) { return r.flag(name_0); }
	static std::string read_field(Reader& r, char const* name_0, std::string const*) { return r.str(name_0); }

	static void ret(Info const& info, int32_t val) { ret_int(info, val); }
	// Without an overload for bool, true would reach the script as the number 1.
	static void ret(Info const& info, bool val) { info.GetReturnValue().Set(val); }
	static void ret(Info const& info, std::string const& val) { ret_str(info, val); }

	// The common shape of a script function: one field of the argument object
	// per parameter of the engine call, named in order; the call is made only
	// when every field is there with its type, and its result, if any, is the
	// function's.
	template <class R, class... P, class... N>
	static void call_fields(Info const& info, R (Engine::*fnc)(P...), N... names)
	{
		// Only the count is checked. The names must also follow the order of the engine's
		// parameters: "y" before "x" would compile and swap the two.
		static_assert(sizeof...(P) == sizeof...(N), "one field name per parameter");
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) {
			Reader r(info);
			// Braces read the fields in order.
			std::tuple<std::decay_t<P>...> args { read_field(r, names, static_cast<std::decay_t<P> const*>(nullptr))... };
			// The engine is not called with filler values; the script gets undefined instead.
			if (! r.ok())
			{
				return;
			}
			if constexpr (std::is_void_v<R>)
			{
				// The arguments are passed on as const, so an engine call that writes to one of
				// them cannot take this path. sys_directory_selector, which reads its path back
				// after the call, has its own body.
				std::apply([&](auto const&... a) { (engine().*fnc)(a...); }, args);
			}
			else
			{
				ret(info, std::apply([&](auto const&... a) { return (engine().*fnc)(a...); }, args));
			}
		});
	}

	static void gui_create_window(Info const& info)
	{
		// Not done through call_fields because the title may be absent, in which case the engine
		// gets an empty one. The width and the height are required.
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) {
			Reader r(info);
			const std::string title = r.opt_str("title");
			const int32_t w = r.num("width");
			const int32_t h = r.num("height");
			if (r.ok())
			{
				ret_int(info, engine().api_gui_create_window(title, w, h));
			}
		});
	}

	static void gui_create_image(Info const& info) { call_fields(info, &Engine::api_gui_create_image, "path", "x", "y"); }
	static void gui_create_button(Info const& info) { call_fields(info, &Engine::api_gui_create_button, "path", "x", "y"); }
	static void gui_create_flip_flop(Info const& info) { call_fields(info, &Engine::api_gui_create_flip_flop, "path", "x", "y"); }

	static void gui_create_click_zone(Info const& info)
	{
		call_fields(info, &Engine::api_gui_create_click_zone, "x", "y", "width", "height");
	}

	static void gui_create_scroll_image(Info const& info)
	{
		// Eleven names for eleven parameters, nine of them numbers in a row, so a wrong order here
		// shows only in the window.
		call_fields(info, &Engine::api_gui_create_scroll_image, "path", "scroll", "x", "y", "width", "height",
			"sb_width", "sb_sprung_x", "sb_sprung_y", "sb_sprung_w", "sb_sprung_h");
	}

	static void gui_create_text_input(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) {
			Reader r(info);
			// The nested objects are opened from r. If sprung is missing, r has failed, and then
			// font and all the later reads fail without looking anything up.
			Reader sprung(r, "sprung");
			const std::string s_path = sprung.str("path");
			const int32_t sx = sprung.num("x");
			const int32_t sy = sprung.num("y");
			const int32_t sw = sprung.num("width");
			const int32_t sh = sprung.num("height");
			Reader font(r, "font");
			const std::string f_name = font.str("name");
			const int32_t f_size = font.num("size");
			const int32_t x = r.num("x");
			const int32_t y = r.num("y");
			const int32_t w = r.num("width");
			const int32_t h = r.num("height");
			// All three are asked, because a bad field inside sprung or font fails only that
			// reader and leaves a zero or an empty string behind.
			if (r.ok() && sprung.ok() && font.ok())
			{
				// The sprung picture's numbers come before the widget's own place: eight integers
				// in a row that the compiler cannot tell apart. The font is passed last although
				// it is read earlier.
				ret_int(info, engine().api_gui_create_text_input(s_path, sx, sy, sw, sh, x, y, w, h, f_name, f_size));
			}
		});
	}

	static void gui_create_text_label(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) {
			Reader r(info);
			Reader font(r, "font");
			const std::string f_name = font.str("name");
			const int32_t f_size = font.num("size");
			const int32_t x = r.num("x");
			const int32_t y = r.num("y");
			const int32_t w = r.num("width");
			const int32_t h = r.num("height");
			const std::string text = r.str("text");
			// r alone is not enough: a font object without a size leaves r ok and f_size at 0.
			if (r.ok() && font.ok())
			{
				ret_int(info, engine().api_gui_create_text_label(x, y, w, h, text, f_name, f_size));
			}
		});
	}

	static void gui_create_progress(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) {
			Reader r(info);
			Reader sprung(r, "sprung");
			const std::string s_path = sprung.str("path");
			const int32_t sx = sprung.num("x");
			const int32_t sy = sprung.num("y");
			const int32_t sw = sprung.num("width");
			const int32_t sh = sprung.num("height");
			const int32_t x = r.num("x");
			const int32_t y = r.num("y");
			const int32_t w = r.num("width");
			const int32_t h = r.num("height");
			// As for the text input, a sprung object with a bad field has to stop the call by its
			// own ok().
			if (r.ok() && sprung.ok())
			{
				ret_int(info, engine().api_gui_create_progress(s_path, sx, sy, sw, sh, x, y, w, h));
			}
		});
	}

	static void gui_set_focus_chain(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context> context) {
			// Takes the array itself and not an object with fields, so no Reader is used. Further
			// arguments are ignored.
			if (info.Length() < 1 || ! info [0]->IsArray())
			{
				return;
			}
			const std::vector<int32_t> refs = collect_numbers(context, info [0].As<v8::Array>());
			for (size_t i = 0; i < refs.size(); ++i)
			{
				// Links the widgets in a ring: [5, 7, 9] gives 5 to 7, 7 to 9 and 9 back to 5. A
				// single one is followed by itself, and an empty array never gets here, so the
				// modulo by zero does not arise.
				engine().api_gui_set_next_focus(refs [i], refs [(i + 1) % refs.size()]);
			}
		});
	}

	static void gui_set_image(Info const& info) { call_fields(info, &Engine::api_gui_set_image, "ref", "path"); }

	static void gui_set_flip_flop(Info const& info) { call_fields(info, &Engine::api_gui_set_flip_flop, "ref", "on_flag"); }

	static void gui_set_text(Info const& info) { call_fields(info, &Engine::api_gui_set_text, "ref", "text"); }

	static void gui_get_text(Info const& info) { call_fields(info, &Engine::api_gui_get_text, "ref"); }

	static void gui_stop_glowing(Info const& info) { call_fields(info, &Engine::api_gui_progress_stop_glowing, "ref"); }

	static void gui_set_cancel(Info const& info) { call_fields(info, &Engine::api_gui_set_cancel, "ref"); }
	static void gui_set_default(Info const& info) { call_fields(info, &Engine::api_gui_set_default, "ref"); }
	static void gui_set_progress_span(Info const& info) { call_fields(info, &Engine::api_gui_set_progress_span, "ref", "from", "to", "of"); }

	static void gui_synchronize(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) { engine().api_gui_synchronize(); });
	}

	static void gui_wait_signal(Info const& info)
	{
		guard(info, [&](v8::Isolate* isolate, v8::Local<v8::Context>) {
			info.GetReturnValue().Set(v8::Number::New(isolate, engine().api_gui_wait_signal()));
		});
	}

	static void gui_release(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context> context) {
			if (info.Length() < 1)
			{
				return;
			}
			// One reference or an array of them is accepted; anything else leaves the list empty
			// and releases nothing. References are passed on in order, duplicates included.
			std::vector<int32_t> refs;
			if (info [0]->IsNumber())
			{
				refs.push_back(Reader::to_int(context, info [0]));
			}
			else if (info [0]->IsArray())
			{
				refs = collect_numbers(context, info [0].As<v8::Array>());
			}
			for (int32_t ref : refs)
			{
				engine().api_gui_release(ref);
			}
		});
	}

	static void console(Info const& info, void (Engine::*fnc)(std::string const&))
	{
		guard(info, [&](v8::Isolate* isolate, v8::Local<v8::Context>) {
			// Exactly one string is taken and nothing is converted: a call with a number, or with
			// two strings, does nothing.
			if (info.Length() == 1 && info [0]->IsString())
			{
				(engine().*fnc)(to_text(isolate, info [0]));
			}
		});
	}
	static void console_log(Info const& info) { console(info, &Engine::api_console_log); }
	static void console_error(Info const& info) { console(info, &Engine::api_console_error); }
	static void console_warning(Info const& info) { console(info, &Engine::api_console_warning); }
	// One string, as the console's.
	static void sys_tell(Info const& info) { console(info, &Engine::api_sys_tell); }

	static void sys_sleep(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context> context) {
			// Without exactly one number the call returns at once and the script goes on without a
			// pause.
			if (info.Length() == 1 && info [0]->IsNumber())
			{
				engine().api_sys_sleep(info [0]->NumberValue(context).FromMaybe(0.0));
			}
		});
	}

	static void sys_get_platform(Info const& info)
	{
		// Answers only a call without arguments; otherwise the script gets undefined.
		if (info.Length() == 0)
		{
			ret_str(info, "linux");
		}
	}

	// The full path of this run's log, "" when there is none.
	static void sys_get_log_path(Info const& info)
	{
		if (info.Length() == 0)
		{
			ret_str(info, LogFiles::get_path());
		}
	}

	static void sys_dialog_ok(Info const& info) { call_fields(info, &Engine::api_sys_dialog_ok, "title", "message", "ok"); }

	static void sys_directory_selector(Info const& info)
	{
		guard(info, [&](v8::Isolate* isolate, v8::Local<v8::Context> context) {
			v8::Local<v8::Object> res = v8::Object::New(isolate);
			auto key = [&](char const* name_0) { return v8::String::NewFromUtf8(isolate, name_0).ToLocalChecked(); };
			// Stays -1 when the arguments are wrong, so the script gets an object with an error in
			// that case too, where call_fields would give it undefined.
			int32_t err = -1;
			std::string path;
			Reader r(info);
			const std::string title = r.str("title");
			// Goes in as the folder to open and is read back after the call as the folder chosen.
			path = r.str("path");
			// inside: true keeps the chooser in the folder it opens, and the
			// folders it makes to the folder-name rule.
			const bool inside_flag = r.opt_flag("inside");
			if (r.ok())
			{
				err = engine().api_sys_directory_selector(title, path, inside_flag);
			}
			// Set answers whether the store worked; FromMaybe takes that answer and lets a failure
			// pass.
			res->Set(context, key("error"), v8::Integer::New(isolate, err)).FromMaybe(false);
			// Below -1 the folder to open could not be found or made: why, in
			// words (-1 is a cancel or a path that is not understood).
			if (err < -1)
			{
				const std::string why = PrivilegedOp::describe_error(err);
				res->Set(context, key("message"), key(why.c_str())).FromMaybe(false);
			}
			// The path is given back only on success, so a script must look at error before it
			// uses path.
			if (err == 0)
			{
				v8::Local<v8::String> str;
				if (v8::String::NewFromUtf8(isolate, path.c_str(), v8::NewStringType::kNormal, int(path.size())).ToLocal(&str))
				{
					res->Set(context, key("path"), str).FromMaybe(false);
				}
			}
			info.GetReturnValue().Set(res);
		});
	}

	static void sys_check_dir_path(Info const& info) { call_fields(info, &Engine::api_sys_check_dir_path, "path"); }
	static void sys_check_write(Info const& info) { call_fields(info, &Engine::api_sys_check_write, "path"); }
	static void sys_show_path(Info const& info) { call_fields(info, &Engine::api_sys_show_path, "path"); }

	// null for a name the folder Setup installs into may take, else the
	// rule in words.
	static void sys_check_folder_name(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) {
			Reader r(info);
			const std::string name = r.str("name");
			// Wrong arguments give undefined, which a script has to keep apart from the null that
			// means a good name. A loose comparison with null would take both as good.
			if (! r.ok())
			{
				return;
			}
			const std::string why = engine().api_sys_check_folder_name(name);
			if (why.empty())
			{
				info.GetReturnValue().SetNull();
			}
			else
			{
				ret_str(info, why);
			}
		});
	}

	// Stands behind each function of brn.sys.win, so a script written for several platforms can
	// call them here and gets undefined instead of an error about a missing function.
	static void sys_win_nothing(Info const& /*info*/)
	{
	}

	static void inst_describe(Info const& info)
	{
		guard(info, [&](v8::Isolate*, v8::Local<v8::Context>) {
			Reader r(info);
			const std::string pack = r.str("pack");
			const std::string path = r.str("path");
			const std::string rsrc = r.str("rsrc");
			const std::string rc_id = r.str("rc_id");
			const std::string rights = r.str("rights");
			const int32_t weight = r.num("weight");
			// The file's SHA-256, when the pack lists one: checked before
			// anything is installed.
			const std::string sum = r.opt_str("sha256");
			// keep: true leaves a file already at the destination alone.
			const bool keep_flag = r.opt_flag("keep");
			// Where the file goes when its destination needs administrator
			// rights that cannot be had.
			const std::string fallback = r.opt_str("fallback");
			// The six fields read with str and num are required. The optional ones cannot fail the
			// reader and arrive as an empty string or false when they are absent.
			if (r.ok())
			{
				engine().api_inst_describe(pack, path, rsrc, rc_id, rights, weight, sum, keep_flag, fallback);
			}
		});
	}

	static void inst_substitute(Info const& info) { call_fields(info, &Engine::api_inst_substitute, "pattern", "replacement"); }

	static void inst_trash(Info const& info) { call_fields(info, &Engine::api_inst_trash, "pack", "path"); }

	static void inst_last_failure(Info const& info)
	{
		if (info.Length() == 0)
		{
			ret_str(info, engine().api_inst_last_failure());
		}
	}

	static void inst_last_notes(Info const& info)
	{
		guard(info, [&](v8::Isolate* isolate, v8::Local<v8::Context> context) {
			if (info.Length() != 0)
			{
				return;
			}
			std::vector<std::string> const notes = engine().api_inst_last_notes();
			v8::Local<v8::Array> arr = v8::Array::New(isolate, int(notes.size()));
			for (size_t i = 0; i < notes.size(); ++i)
			{
				v8::Local<v8::String> str;
				// A note that cannot become a V8 string leaves its place in the array unset; the
				// others keep their indices.
				if (v8::String::NewFromUtf8(isolate, notes [i].c_str(), v8::NewStringType::kNormal, int(notes [i].size())).ToLocal(&str))
				{
					arr->Set(context, uint32_t(i), str).FromMaybe(false);
				}
			}
			info.GetReturnValue().Set(arr);
		});
	}

	static void inst_install(Info const& info)
	{
		guard(info, [&](v8::Isolate* isolate, v8::Local<v8::Context> context) {
			// Wrong arguments return undefined and install nothing, while null means success and a
			// string tells the failure.
			if (info.Length() != 1 || ! info [0]->IsArray())
			{
				return;
			}
			v8::Local<v8::Array> arr = info [0].As<v8::Array>();
			std::list<std::string> packs;
			for (uint32_t i = 0; i < arr->Length(); ++i)
			{
				v8::Local<v8::Value> val;
				// Elements that are not strings are skipped; the names keep their order.
				if (arr->Get(context, i).ToLocal(&val) && val->IsString())
				{
					packs.push_back(to_text(isolate, val));
				}
			}
			std::string failure;
			if (engine().api_inst_install(packs, failure))
			{
				info.GetReturnValue().SetNull();
			}
			else
			{
				ret_str(info, failure);
			}
		});
	}

	static void execute_js(Info const& info)
	{
		guard(info, [&](v8::Isolate* isolate, v8::Local<v8::Context>) {
			// Undefined for a wrong number of arguments, null for success and a string for a
			// failure.
			if (info.Length() != 1)
			{
				return;
			}
			// Set ahead of the type test, so an argument that is not a string also answers null,
			// without running anything. The failure below replaces it.
			info.GetReturnValue().SetNull();
			if (! info [0]->IsString())
			{
				return;
			}
			const std::string path = to_text(isolate, info [0]);
			if (engine().api_execute_js(path) != 0)
			{
				ret_str(info, "failed executing " + path);
			}
		});
	}

	static void add(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> templ, char const* name_0, Callback fnc)
	{
		// Each function is bound under the name scripts use, which need not match the C++ one:
		// "describe" in inst is inst_describe.
		templ->Set(isolate, name_0, v8::FunctionTemplate::New(isolate, fnc));
	}

	// Builds only templates; the real objects come into being when run_boot creates a context from
	// the result. The handles made here belong to the caller's handle scope, so one must be open,
	// and the isolate entered.
	static v8::Local<v8::ObjectTemplate> make_global(v8::Isolate* isolate)
	{
		v8::Local<v8::ObjectTemplate> gui = v8::ObjectTemplate::New(isolate);
		add(isolate, gui, "create_window", &gui_create_window);
		add(isolate, gui, "create_image", &gui_create_image);
		add(isolate, gui, "create_click_zone", &gui_create_click_zone);
		add(isolate, gui, "create_scroll_image", &gui_create_scroll_image);
		add(isolate, gui, "create_button", &gui_create_button);
		add(isolate, gui, "create_flip_flop", &gui_create_flip_flop);
		add(isolate, gui, "create_text_input", &gui_create_text_input);
		add(isolate, gui, "create_text_label", &gui_create_text_label);
		add(isolate, gui, "create_progress", &gui_create_progress);
		add(isolate, gui, "set_focus_chain", &gui_set_focus_chain);
		add(isolate, gui, "set_image", &gui_set_image);
		add(isolate, gui, "set_flip_flop", &gui_set_flip_flop);
		add(isolate, gui, "set_text", &gui_set_text);
		add(isolate, gui, "get_text", &gui_get_text);
		add(isolate, gui, "stop_glowing", &gui_stop_glowing);
		add(isolate, gui, "set_cancel", &gui_set_cancel);
		add(isolate, gui, "set_default", &gui_set_default);
		add(isolate, gui, "set_progress_span", &gui_set_progress_span);
		add(isolate, gui, "synchronize", &gui_synchronize);
		add(isolate, gui, "wait_signal", &gui_wait_signal);
		add(isolate, gui, "release", &gui_release);

		v8::Local<v8::ObjectTemplate> console = v8::ObjectTemplate::New(isolate);
		add(isolate, console, "log", &console_log);
		add(isolate, console, "error", &console_error);
		add(isolate, console, "warning", &console_warning);

		v8::Local<v8::ObjectTemplate> win = v8::ObjectTemplate::New(isolate);
		for (char const* name_0 : { "read_reg_key", "write_reg_key", "create_shortcut", "is_system_64_bit", "get_64_bit_program_files_path" })
		{
			add(isolate, win, name_0, &sys_win_nothing);
		}
		v8::Local<v8::ObjectTemplate> sys = v8::ObjectTemplate::New(isolate);
		add(isolate, sys, "sleep", &sys_sleep);
		add(isolate, sys, "get_platform", &sys_get_platform);
		add(isolate, sys, "dialog_ok", &sys_dialog_ok);
		add(isolate, sys, "get_log_path", &sys_get_log_path);
		add(isolate, sys, "tell", &sys_tell);
		add(isolate, sys, "directory_selector", &sys_directory_selector);
		add(isolate, sys, "check_dir_path", &sys_check_dir_path);
		add(isolate, sys, "check_write", &sys_check_write);
		add(isolate, sys, "show_path", &sys_show_path);
		add(isolate, sys, "check_folder_name", &sys_check_folder_name);
		sys->Set(isolate, "win", win);

		v8::Local<v8::ObjectTemplate> inst = v8::ObjectTemplate::New(isolate);
		add(isolate, inst, "describe", &inst_describe);
		add(isolate, inst, "substitute", &inst_substitute);
		add(isolate, inst, "trash", &inst_trash);
		add(isolate, inst, "install", &inst_install);
		// Another name for install: it takes the same array of packs and runs the same function.
		add(isolate, inst, "wait_completion", &inst_install);
		add(isolate, inst, "last_failure", &inst_last_failure);
		add(isolate, inst, "last_notes", &inst_last_notes);

		v8::Local<v8::ObjectTemplate> brn = v8::ObjectTemplate::New(isolate);
		brn->Set(isolate, "gui", gui);
		brn->Set(isolate, "console", console);
		brn->Set(isolate, "sys", sys);
		brn->Set(isolate, "inst", inst);
		// The same template under a second name, so brn.variables.substitute and
		// brn.inst.substitute run the same function.
		brn->Set(isolate, "variables", inst);
		add(isolate, brn, "execute_js", &execute_js);

		v8::Local<v8::ObjectTemplate> global = v8::ObjectTemplate::New(isolate);
		global->Set(isolate, "brn", brn);
		return global;
	}
};

// V8 can be set up only once in a process, and the platform must be in place before Initialize.
// call_once makes later and simultaneous calls harmless, and the static pointer keeps the platform
// alive for each later isolate.
void V8Wrapper::init_engine()
{
	static std::once_flag once;
	static std::unique_ptr<v8::Platform> platform_uptr;
	std::call_once(once, [] {
		platform_uptr = v8::platform::NewDefaultPlatform();
		v8::V8::InitializePlatform(platform_uptr.get());
		v8::V8::Initialize();
	});
}

// Also clears an earlier stop request, so a terminate made before bind has no effect on the
// scripts that follow.
void V8Wrapper::bind(Engine& engine)
{
	std::lock_guard<std::mutex> lock(_isolate_mutex);
	_engine_ptr = &engine;
	_terminate_flag = false;
}

// Meant for a thread other than the script's: TerminateExecution may be called from any thread.
// Holding the mutex keeps the isolate from being withdrawn and disposed of during the call.
// Without an isolate only the flag is set, and set_isolate acts on it later.
void V8Wrapper::terminate()
{
	std::lock_guard<std::mutex> lock(_isolate_mutex);
	_terminate_flag = true;
	if (_isolate_ptr != nullptr)
	{
		_isolate_ptr->TerminateExecution();
	}
}

void V8Wrapper::set_isolate(v8::Isolate* isolate_ptr)
{
	std::lock_guard<std::mutex> lock(_isolate_mutex);
	_isolate_ptr = isolate_ptr;
	// A stop that came after bind but before the isolate was known is carried out now; without
	// this the script would run as if nobody had asked.
	if (isolate_ptr != nullptr && _terminate_flag)
	{
		isolate_ptr->TerminateExecution();
	}
}

int V8Wrapper::run_boot(std::string const& source, std::string const& name, std::string& err_msg)
{
	init_engine();
	// The isolate uses this allocator until it is disposed of, so it has to be declared outside
	// the inner block and outlive Dispose.
	std::unique_ptr<v8::ArrayBuffer::Allocator> alloc_uptr(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
	v8::Isolate::CreateParams params;
	params.array_buffer_allocator = alloc_uptr.get();
	v8::Isolate* const isolate = v8::Isolate::New(params);
	int ret = 0;
	{
		// The scopes unwind at the end of this block. An isolate must not be entered any more when
		// it is disposed of, so Dispose stands after the block.
		v8::Isolate::Scope isolate_scope(isolate);
		v8::HandleScope handle_scope(isolate);
		v8::Local<v8::Context> context = v8::Context::New(isolate, nullptr, Api::make_global(isolate));
		v8::Context::Scope context_scope(context);
		set_isolate(isolate);
		ret = compile_and_run(isolate, source, name, err_msg);
		// Withdrawn before Dispose, so that terminate can no longer reach an isolate that is about
		// to vanish.
		set_isolate(nullptr);
	}
	isolate->Dispose();
	return ret;
}

// For a script started from within a running one. It uses the caller's context, so both see the
// same globals, and what this script defines there remains for the caller.
int V8Wrapper::run(std::string const& source, std::string const& name, std::string& err_msg)
{
	// Null when this thread has entered no isolate, that is outside run_boot.
	v8::Isolate* const isolate = v8::Isolate::GetCurrent();
	if (isolate == nullptr)
	{
		err_msg = "no script is running";
		return -1;
	}
	// Frees the handles of this script on return, instead of letting them pile up until the
	// calling function ends.
	v8::HandleScope handle_scope(isolate);
	return compile_and_run(isolate, source, name, err_msg);
}

// In the isolate's current context. A stop of the engine is passed on to the
// calling script, so it ends too.
int V8Wrapper::compile_and_run(v8::Isolate* isolate, std::string const& source, std::string const& name, std::string& err_msg)
{
	v8::Local<v8::Context> context = isolate->GetCurrentContext();
	// Declared before the first V8 call that can throw, so that compile errors are caught as well
	// as errors of the running script.
	v8::TryCatch try_catch(isolate);
	v8::Local<v8::String> text;
	v8::Local<v8::String> name_str;
	v8::Local<v8::Script> script;
	v8::Local<v8::Value> result;
	if (! v8::String::NewFromUtf8(isolate, name.c_str()).ToLocal(&name_str))
	{
		// A name that cannot be converted costs only the place in error messages; the script still
		// runs.
		name_str = v8::String::Empty(isolate);
	}
	// Gives the script the name that log_exception later puts in front of the line number.
	v8::ScriptOrigin origin(isolate, name_str);
	// Each step runs only if the one before it worked, and an empty result means failure. The
	// script's own value is fetched only to learn whether the run succeeded.
	if (! v8::String::NewFromUtf8(isolate, source.data(), v8::NewStringType::kNormal, int(source.size())).ToLocal(&text)
	||  ! v8::Script::Compile(context, text, &origin).ToLocal(&script)
	||  ! script->Run(context).ToLocal(&result))
	{
		err_msg = log_exception(isolate, try_catch);
		if (try_catch.HasTerminated())
		{
			// Passed on after logging, since the TryCatch would otherwise end the termination
			// here. An ordinary error is not passed on: the caller learns of it through -1 and
			// err_msg.
			try_catch.ReThrow();
		}
		return -1;
	}
	return 0;
}

}  // namespace brn::pinst
