#pragma once

namespace mppi
{

class NotifierInterface;

// The one observer of a notifier (a parameter description or a modulation
// wrapper), told synchronously on the thread that made the change.
class NotifiedInterface
{
public:
	virtual ~NotifiedInterface() = default;

	virtual void notify(NotifierInterface& src) = 0;
};

}  // namespace mppi
