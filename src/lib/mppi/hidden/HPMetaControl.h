#pragma once

namespace pengui
{
class ControlInterface;
}

namespace mppi
{

class HPListenerBase;
class NormalizedParamInterface;

// The editor's entry for one hidden parameter. Owns neither pointer.
class HPMetaControl
{
public:
	HPMetaControl() = default;
	virtual ~HPMetaControl() = default;

	void connect(pengui::ControlInterface& ctrl, HPListenerBase& listener);
	bool is_connected() const { return _ctrl_ptr != nullptr && _listener_ptr != nullptr; }

	// Both do nothing until connected.
	void set_param(double norm_val, int priority);
	void update_param();

	NormalizedParamInterface& use_param() const;
	pengui::ControlInterface* use_control() const { return _ctrl_ptr; }
	HPListenerBase* use_listener() const { return _listener_ptr; }

private:
	pengui::ControlInterface* _ctrl_ptr = nullptr;
	HPListenerBase* _listener_ptr = nullptr;
};

}  // namespace mppi
