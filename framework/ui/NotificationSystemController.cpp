#include "framework/ui/NotificationSystemController.h"
