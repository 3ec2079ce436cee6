#pragma once

namespace brn::zgeo
{

// What a bundle passes down its tree. A handler blocks it to end the
// dispatch everywhere.
class EventBase
{
public:
	EventBase() = default;
	virtual ~EventBase() = default;

	void block() { _blocked_flag = true; }
	bool is_blocked() const { return _blocked_flag; }

private:
	bool _blocked_flag = false;
};

}  // namespace brn::zgeo
