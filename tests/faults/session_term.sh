#!/usr/bin/env bash
# The session's end by SIGTERM at every screen state (session_cases.bash).
source "$(dirname "$0")/session_cases.bash" TERM "$@"
