#pragma once

namespace sys
{

// Raises the GUI toolkit's modal flag while a dialog runs. The toolkit lies
// above this library, so it installs its setter here.
class ModalScope
{
public:
	typedef void (*SetFnc)(bool flag);

	ModalScope();
	~ModalScope();
	ModalScope(ModalScope const&) = delete;
	ModalScope& operator=(ModalScope const&) = delete;

	static void set_hook(SetFnc fnc_ptr);
};

}  // namespace sys
