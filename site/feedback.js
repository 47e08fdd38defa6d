// The contact page: turns the typed message into a ready e-mail to the makers.
"use strict";

function composeMail() {
  const address = document.getElementById("address").textContent;
  const body = document.getElementById("message").value;
  const subject = "Swishbox suggestion";
  window.location.href = `mailto:${address}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(body)}`;
}

document.addEventListener("DOMContentLoaded", () => {
  document.getElementById("compose").addEventListener("click", composeMail);
});
