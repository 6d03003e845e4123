#!/bin/bash
# The lab itself: the guest boots and both dummy host controllers are there.
set -eu
uname -r
ls /sys/class/udc
[ "$(ls /sys/class/udc | wc -l)" -eq 2 ]
