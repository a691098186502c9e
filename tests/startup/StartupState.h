#pragma once
// The class-wide state of the start-up manager and of every plug-in it makes, as in a new
// process; the SDKs' bridges are left as they are.
namespace CustomCode::testing {

void ResetStartupState();

}  // namespace CustomCode::testing
