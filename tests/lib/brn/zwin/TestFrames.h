#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventTypeCounter.h"
#include "brn/zwin/Frame.h"

#include <functional>
#include <string>
#include <vector>

namespace brn::zwin::test
{

// A dispatcher that reports the counts it was given and runs a hook.
class HookDispatcher : public EventDispatcher
{
public:
	typedef std::function<void(Event&)> Hook;

	HookDispatcher(EventTypeCounter const& cnt, Hook hook) : _cnt(cnt), _hook(std::move(hook)) {}

	void get_cnt(EventTypeCounter& cnt) override { cnt.increment(_cnt); }
	void dispatch(Event& event) override { _hook(event); }

private:
	EventTypeCounter _cnt;
	Hook _hook;
};

// A frame that writes what reaches it into a shared log: "name:hook" for its
// dispatcher, "name+" and "name-" for pointer entry and exit.
class LogFrame : public Frame
{
public:
	typedef std::vector<std::string> Log;

	LogFrame(char const* name_0, Log& log) : Frame(name_0), _log(log) {}

	// Handles every kind of event in every pass; hook runs after logging.
	void listen_all(HookDispatcher::Hook hook = nullptr)
	{
		EventTypeCounter cnt;
		for (Event::Pass pass : { Event::Pass_TARGET, Event::Pass_BROADCAST })
		{
			cnt.add_mouse_moved(pass, 0);
			cnt.add_mouse_moved(pass, 1);
			for (int button = 1; button <= 2; ++button)
			{
				cnt.add_mouse_button_state_changed(pass, button, 1);
				cnt.add_mouse_button_state_changed(pass, button, 2);
			}
			cnt.add_mouse_wheel_moved(pass);
			cnt.add_key_pressed(pass);
			cnt.add_custom_sent(pass);
		}
		cnt.add_user_input_lost();
		listen(cnt, std::move(hook));
	}

	void listen(EventTypeCounter const& cnt, HookDispatcher::Hook hook = nullptr)
	{
		_dispatcher_arr.push_back(std::make_unique<HookDispatcher>(cnt, [this, hook](Event& event) {
			_log.push_back(std::string(get_name()) + ":" + std::to_string(event.get_pass()));
			if (hook)
			{
				hook(event);
			}
		}));
		add(*_dispatcher_arr.back());
	}

	void mouse_entered(Event& /*event*/) override
	{
		if (_log_crossing_flag)
		{
			_log.push_back(std::string(get_name()) + "+");
		}
	}
	void mouse_exited(Event& /*event*/) override
	{
		if (_log_crossing_flag)
		{
			_log.push_back(std::string(get_name()) + "-");
		}
	}
	void layout_changed() override { ++_nbr_layout_changed; }

	int _nbr_layout_changed = 0;
	bool _log_crossing_flag = true;

private:
	Log& _log;
	std::vector<std::unique_ptr<HookDispatcher>> _dispatcher_arr;
};

// What the view does for one delivery: root pushed, handled, popped.
inline void deliver(Frame& root, Event& event)
{
	event.push(root);
	root.handle_event(event);
	event.pop();
}

inline void set_mouse_event(Event& event, int32_t type, Event::Pass pass, float x, float y)
{
	event.reset();
	event.set_type(type);
	event.set_pass(pass);
	event.use_mouse()._location.set(zgeo::Point(x, y));
}

}  // namespace brn::zwin::test
