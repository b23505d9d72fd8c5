;; labels of lines and curves
(defun c:segnote () (command "shell" "segnote"))
