;; the COGO menu commands
(defun c:stake () (command "shell" "stakeout"))
