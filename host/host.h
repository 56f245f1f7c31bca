#pragma once
// The application host: message bus and facade, manager registry, paths,
// settings and utilities.

#include "host/app_const.h"
#include "host/base.h"
#include "host/command.h"
#include "host/controller.h"
#include "host/facade.h"
#include "host/host_world.h"
#include "host/manager_name.h"
#include "host/message.h"
#include "host/paths.h"
#include "host/script_host.h"
#include "host/util.h"
