// The management switches (監督するしない設定): whether the player runs each
// part of his two teams himself or hands it to the computer.
#pragma once

void management_settings_loop();
