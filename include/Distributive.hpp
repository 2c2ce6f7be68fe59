// SPDX-License-Identifier: MIT
#pragma once
// Forwarding header, kept for one release: deferred values and functor products now live at
// <Distributive/Distributive.hpp>.
#include <Distributive/Distributive.hpp>
