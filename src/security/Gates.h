#pragma once
// Who may open a module of the main window and who may use a guarded function: the
// admin-only switch reserves a module to the user ADMIN, the current rights do the rest.

#include "Session.h"

#include <optional>

// The module buttons of the main window.
enum class Module { Accounts, Store, Statistics, Mirrors, Diary, Settings };

struct ModuleGate {
    std::optional<AdminSwitch> adminSwitch;
    Right right;
};

// The switch and the right that guard a module. The settings module is guarded by
// BlockSettings like the others: a switch that the administrator can tick must not be
// silently without effect.
ModuleGate moduleGate(Module module);

// An admin-only switch that is on refuses everyone but the user named exactly "ADMIN";
// otherwise the current right decides.
bool mayOpenModule(const Session& session, std::optional<AdminSwitch> adminSwitch, Right right);
bool mayOpenModule(const Session& session, Module module);

// A guarded function inside a screen: the current right alone decides.
bool mayUse(const Session& session, Right right);
