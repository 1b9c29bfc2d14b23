'use strict';
// The key stays in this tab only; every call sends it in X-SecretKey to the listener that served the page.
const $ = (id) => document.getElementById(id);
let key = sessionStorage.getItem('caramora-key') || '';

async function call(name, body) {
  const reply = await fetch('/Admin/' + name, {
    method: 'POST', headers: {'Content-Type': 'application/json', 'X-SecretKey': key},
    body: JSON.stringify(body || {}), credentials: 'omit'});
  const json = await reply.json();
  if (json.code !== 200) throw new Error(json.errorMessage || json.error || reply.status);
  return json.data;
}

function show(element, text, ok) {
  element.textContent = text;
  element.className = ok ? 'ok' : 'error';
}

function cells(row, values) {
  for (const value of values) {
    const cell = row.insertCell();
    cell.textContent = value === undefined || value === null ? '' : String(value);
  }
  return row;
}

async function find() {
  const body = {[$('by').value]: $('query').value};
  const rows = $('players').tBodies[0];
  rows.replaceChildren();
  try {
    const info = (await call('GetUserAccountInfo', body)).UserInfo;
    const title = info.TitleInfo || {};
    const row = cells(rows.insertRow(), [info.PlayFabId, title.DisplayName, title.Created, title.LastLogin,
                                         title.isBanned ? 'yes' : 'no']);
    const action = document.createElement('button');
    action.textContent = title.isBanned ? 'Unban' : 'Ban…';
    action.onclick = () => (title.isBanned ? unban(info.PlayFabId) : openBan(info.PlayFabId));
    row.insertCell().append(action);
    show($('find-status'), '', true);
  } catch (error) { show($('find-status'), error.message, false); }
}

function openBan(playFabId) {
  $('ban-player').textContent = playFabId;
  $('ban-dialog').showModal();
  $('ban-dialog').onclose = async () => {
    if ($('ban-dialog').returnValue !== 'ban') return;
    const ban = {PlayFabId: playFabId, Reason: $('ban-reason').value};
    if ($('ban-hours').value) ban.DurationInHours = Number($('ban-hours').value);
    try { await call('BanUsers', {Bans: [ban]}); } catch (error) { show($('find-status'), error.message, false); }
    await find(); await audit();
  };
}

async function unban(playFabId) {
  try { await call('RevokeAllBansForUser', {PlayFabId: playFabId}); } catch (error) {
    show($('find-status'), error.message, false);
  }
  await find(); await audit();
}

async function loadTitleData() {
  try {
    const data = (await call('GetTitleData', {Keys: [$('td-key').value]})).Data;
    $('td-value').value = data[$('td-key').value] ?? '';
    show($('td-status'), 'loaded', true);
  } catch (error) { show($('td-status'), error.message, false); }
}

async function saveTitleData(remove) {
  const value = $('td-value').value;
  const looksJson = /^\s*[[{]/.test(value);
  if (!remove && looksJson) {
    try { JSON.parse(value); } catch (error) { return show($('td-status'), 'not valid JSON: ' + error.message, false); }
  }
  try {
    await call('SetTitleData', remove ? {Key: $('td-key').value} : {Key: $('td-key').value, Value: value});
    show($('td-status'), remove ? 'removed' : 'saved', true);
    await audit();
  } catch (error) { show($('td-status'), error.message, false); }
}

async function audit() {
  const rows = $('audit').tBodies[0];
  try {
    const records = (await call('GetAuditLog', {Count: 50})).Records;
    rows.replaceChildren();
    for (const r of records)
      cells(rows.insertRow(), [r.Time, r.Who, r.Action, r.Target, JSON.stringify(r.Before), JSON.stringify(r.After)]);
  } catch (error) { show($('status'), error.message, false); }
}

async function useKey() {
  key = $('key').value || key;
  sessionStorage.setItem('caramora-key', key);
  $('key').value = '';
  try { await call('GetAuditLog', {Count: 1}); show($('status'), 'key accepted', true); await audit(); } catch (error) {
    show($('status'), error.message, false);
  }
}

$('login').onclick = useKey;
$('find').onclick = find;
$('td-load').onclick = loadTitleData;
$('td-save').onclick = () => saveTitleData(false);
$('td-remove').onclick = () => saveTitleData(true);
$('audit-refresh').onclick = audit;
if (key) useKey();
