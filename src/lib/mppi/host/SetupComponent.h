#pragma once

namespace mppi
{

class SetupMgr;

// How the setup menu's entries and its button listener reach their manager.
class SetupComponent
{
public:
	SetupComponent() = default;
	SetupComponent(SetupComponent const& other) = default;
	SetupComponent& operator=(SetupComponent const& other) = default;
	virtual ~SetupComponent() = default;

	void set_setup_mgr(SetupMgr& mgr) { _mgr_ptr = &mgr; }
	// Null until set.
	SetupMgr* use_setup_mgr() const { return _mgr_ptr; }

private:
	SetupMgr* _mgr_ptr = nullptr;
};

}  // namespace mppi
