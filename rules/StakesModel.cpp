#include "rules/StakesModel.h"
