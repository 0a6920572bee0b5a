#pragma once

// Starts the application: restores the session, registers the pages and the outside
// services, makes the window and shows the start page. Call once, after the home
// folder, the strings table and the network manager are set up.
void QXAppLaunch();
