// The pages of the stand-in's checkout: the payment page with Pay and Cancel,
// and what the browser is shown on its way back to the app.
export const kPackages = {
  pack_1: { credits: 1, price: '$5', name: 'Single' },
  pack_3: { credits: 3, price: '$12', name: 'Small pack' },
  pack_5: { credits: 5, price: '$20', name: 'Best value' },
};

const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

function page(title, body) {
  return `<!doctype html><html><head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<style>body{font-family:sans-serif;max-width:30em;margin:4em auto;color:#222}form{display:inline}
button{font-size:1em;padding:.5em 1.5em;margin-right:1em}.note{color:#777;font-size:.9em}</style></head>
<body>${body}</body></html>`;
}

export function checkoutPage(checkout) {
  const pack = kPackages[checkout.packageId];
  const heading = `<h1>Pelmora credits</h1><p><strong>${escapeHtml(pack.name)}</strong>: `
    + `${pack.credits} credit${pack.credits === 1 ? '' : 's'} for ${escapeHtml(pack.price)}</p>`;
  if (checkout.state !== 'open') {
    return page('Pelmora credits', `${heading}<p>This checkout is ${checkout.state === 'paid' ? 'paid' : 'cancelled'}.</p>`);
  }
  return page('Pelmora credits', `${heading}
<form method="post" action="/checkout/${escapeHtml(checkout.id)}/pay"><button type="submit">Pay</button></form>
<form method="post" action="/checkout/${escapeHtml(checkout.id)}/cancel"><button type="submit">Cancel</button></form>
<p class="note">This is the local stand-in of the payment page: Pay adds the credits at once, and no money moves.</p>`);
}

// Shown while the browser is sent back to the app's URL.
export function returnPage(returnUrl, text) {
  return page('Back to Pelmora', `<p>${escapeHtml(text)}</p><p><a href="${escapeHtml(returnUrl)}">Return to Pelmora</a></p>`);
}
