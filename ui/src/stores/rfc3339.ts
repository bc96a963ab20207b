// The core's timestamps (RFC 3339, "+00:00" or "Z", with up to nine digits of
// a second's fraction) as milliseconds since the Unix epoch, read here rather
// than by Date.parse, which engines differ on for fractions past three digits.
const kRfc3339 = /^(\d{4})-(\d{2})-(\d{2})[Tt ](\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(?:([Zz])|([+-])(\d{2}):(\d{2}))$/;

/** Milliseconds since the epoch, or null for a text that is not such a time. */
export function parseRfc3339(text: string | null | undefined): number | null {
  const match = text ? kRfc3339.exec(text) : null;
  if (!match) return null;
  const [, year, month, day, hour, minute, second, fraction = '', , sign, offsetHours, offsetMinutes] = match;
  const milliseconds = Number(fraction.slice(0, 3).padEnd(3, '0'));
  const utc = Date.UTC(Number(year), Number(month) - 1, Number(day), Number(hour), Number(minute), Number(second), milliseconds);
  const offset = sign ? (sign === '-' ? -1 : 1) * (Number(offsetHours) * 60 + Number(offsetMinutes)) * 60_000 : 0;
  return utc - offset;
}
