#pragma once

namespace pengui
{
class ControlInterface;
}

namespace mppi
{

class ListenerBase;
class NormalizedParamInterface;

// The editor's entry for one host parameter: the control that shows it and
// the listener that carries its changes. Owns neither.
class MetaControl
{
public:
	MetaControl() = default;
	virtual ~MetaControl() = default;

	void connect(pengui::ControlInterface& ctrl, ListenerBase& listener);
	bool is_connected() const { return _ctrl_ptr != nullptr && _listener_ptr != nullptr; }

	// Both do nothing until connected: the host may report a parameter the
	// editor does not show.
	void set_param(double norm_val, int priority);
	void update_param();

	NormalizedParamInterface& use_param() const;
	pengui::ControlInterface* use_control() const { return _ctrl_ptr; }
	ListenerBase* use_listener() const { return _listener_ptr; }

private:
	pengui::ControlInterface* _ctrl_ptr = nullptr;
	ListenerBase* _listener_ptr = nullptr;
};

}  // namespace mppi
